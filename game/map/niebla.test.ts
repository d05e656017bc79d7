import { describe, expect, test } from "vitest";
import { clasico, dimensiones, type Tablero } from "../maze";
import { ALTO_NIEBLA, ANCHO_NIEBLA, pixelesDeNiebla } from "./niebla";

function pixel(datos: Uint8ClampedArray, x: number, y: number): number[] {
  const o = (y * ANCHO_NIEBLA + x) * 4;
  return Array.from(datos.subarray(o, o + 4));
}

const estrellas = pixelesDeNiebla(clasico, "estrellas");
const nubes = pixelesDeNiebla(clasico, "nubes");

describe("fog texture", () => {
  test.each([
    ["estrellas", estrellas, 100, 100, [10, 17, 48, 255]],
    ["estrellas", estrellas, 20, 20, [15, 20, 61, 49]],
    ["nubes", nubes, 100, 100, [21, 30, 82, 255]],
  ])("classic board, $0 sky: pixel ($2, $3)", (_cielo, datos, x, y, esperado) => {
    expect(pixel(datos, x, y)).toEqual(esperado);
  });

  test("the sky changes the colour but never the opacity", () => {
    let distintos = 0;
    for (let k = 0; k < estrellas.length; k += 4) {
      if (estrellas[k + 3] !== nubes[k + 3]) throw new Error(`alpha differs at texture pixel ${k / 4}`);
      if (estrellas[k + 2] !== nubes[k + 2]) distintos++;
    }
    expect(distintos).toBeGreaterThan(ANCHO_NIEBLA * ALTO_NIEBLA * 0.5);
  });

  const tableros: Array<[string, Tablero, Uint8ClampedArray]> = [
    ["9 × 15", clasico, estrellas],
    ["5 × 5", dimensiones(5, 5), pixelesDeNiebla(dimensiones(5, 5))],
    ["30 × 50", dimensiones(30, 50), pixelesDeNiebla(dimensiones(30, 50), "nubes")],
  ];

  // The clearing's rim is soft; well inside it (l ≥ 0.6) no noise can raise the fog.
  test.each(tableros)("%s: transparent margins and start clearing, opaque inside", (_nombre, tablero, datos) => {
    const margen = (x: number, y: number) => x <= 8 || x >= 828 || y <= 9 || y >= 462;
    let opacos = 0;
    for (let y = 0; y < ALTO_NIEBLA; y++) {
      for (let x = 0; x < ANCHO_NIEBLA; x++) {
        const alfa = datos[(y * ANCHO_NIEBLA + x) * 4 + 3];
        if (margen(x, y) || tablero.claro(2 * x, 2 * y) >= 0.6) {
          if (alfa !== 0) throw new Error(`alpha ${alfa} at (${x}, ${y})`);
        } else if (alfa === 255) opacos++;
      }
    }
    // most of the board lies under full fog
    expect(opacos).toBeGreaterThan(ANCHO_NIEBLA * ALTO_NIEBLA * 0.6);
  });

  test("the fog thickens over 39 texture pixels on the classic board, 29 on others", () => {
    // row 235 is far from the start clearing; column 30 lies 22 pixels inside the margin
    const alfaClasico = pixel(estrellas, 30, 235)[3];
    const otro = pixelesDeNiebla(dimensiones(9, 16));
    const alfaOtro = pixel(otro, 30, 235)[3];
    expect(alfaClasico).toBeLessThan(255);
    expect(alfaOtro).toBeGreaterThan(alfaClasico);
    expect(pixel(estrellas, 60, 235)[3]).toBe(255);
  });
});
