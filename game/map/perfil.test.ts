import { describe, expect, test } from "vitest";
import { ALTO_PERFIL, ANCHO_PERFIL, puntosDelBorde, siluetaDeFigura } from "./perfil";

/** A silhouette from rows of '#' (opaque), placed with its top-left at (col, row). */
function fixture(filas: string[], col: number, fila: number): Uint8Array {
  const opaco = new Uint8Array(ANCHO_PERFIL * ALTO_PERFIL);
  filas.forEach((texto, j) => {
    for (let i = 0; i < texto.length; i++) if (texto[i] === "#") opaco[(fila + j) * ANCHO_PERFIL + col + i] = 1;
  });
  return opaco;
}

const enPixel = ([x, y]: [number, number]) => [x * 2 + 40 - 0.5, y * 2 + 64 - 0.5];

describe("dotted outline", () => {
  test("an enclosed hole gets no dots, the outer edge does", () => {
    const anillo = [...Array(3).fill("#".repeat(24)), ...Array(8).fill("###" + ".".repeat(18) + "###"), ...Array(3).fill("#".repeat(24))];
    const puntos = puntosDelBorde(fixture(anillo, 30, 30), false).map(enPixel);
    expect(puntos.length).toBeGreaterThan(8);
    for (const [c, f] of puntos) {
      const enBordeExterior = c === 30 || c === 53 || f === 30 || f === 43;
      expect(enBordeExterior, `dot at (${c}, ${f})`).toBe(true);
    }
  });

  test("dots keep at least the spacing of their size, the small size sparser", () => {
    const opaco = siluetaDeFigura(0, 0, "viajero");
    const normal = puntosDelBorde(opaco, false);
    const pequeno = puntosDelBorde(opaco, true);
    for (const [lista, separacion] of [
      [normal, 2.65],
      [pequeno, 3.34],
    ] as const) {
      for (let a = 0; a < lista.length; a++) {
        for (let b = a + 1; b < lista.length; b++) {
          expect(Math.hypot(lista[a][0] - lista[b][0], lista[a][1] - lista[b][1])).toBeGreaterThanOrEqual(separacion);
        }
      }
    }
    expect(pequeno.length).toBeLessThan(normal.length);
  });

  test("the traveller's lantern handle is a hole: no dot stands beside it", () => {
    // the handle's gap is figure pixel (13, -12) of the lantern, below the lift
    const opaco = siluetaDeFigura(0, 0, "viajero");
    const huecoCol = 40 + 2 * 13;
    const huecoFila = 64 + 2 * -12;
    expect(opaco[huecoFila * ANCHO_PERFIL + huecoCol]).toBe(0);
    expect(opaco[(huecoFila - 2) * ANCHO_PERFIL + huecoCol]).toBe(1);
    for (const [c, f] of puntosDelBorde(opaco, false).map(enPixel)) {
      const cerca = Math.abs(c - huecoCol - 0.5) <= 1.5 && Math.abs(f - huecoFila - 0.5) <= 1.5;
      expect(cerca, `dot at (${c}, ${f})`).toBe(false);
    }
  });

  test.each(["viajero", "griego"])("%s: the two walking frames trace different outlines", (heroe) => {
    const adelante = puntosDelBorde(siluetaDeFigura(1, 1, heroe), false);
    const atras = puntosDelBorde(siluetaDeFigura(-1, 1, heroe), false);
    expect(adelante).not.toEqual(atras);
  });

  test("the lift raises body and lantern by half a figure pixel, the feet stay", () => {
    const quieto = siluetaDeFigura(0, 0, "griego");
    const alzado = siluetaDeFigura(0, 0.5, "griego");
    const fila = (o: Uint8Array, f: number) => Array.from(o.subarray(f * ANCHO_PERFIL, (f + 1) * ANCHO_PERFIL));
    // boot soles (figure row -1) do not move
    expect(fila(alzado, 64 - 2)).toEqual(fila(quieto, 64 - 2));
    // the crest's top row moves up by one surface pixel
    const arriba = (o: Uint8Array) => o.findIndex((v) => v === 1);
    expect(Math.floor(arriba(alzado) / ANCHO_PERFIL)).toBe(Math.floor(arriba(quieto) / ANCHO_PERFIL) - 1);
  });
});
