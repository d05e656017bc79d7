import { describe, expect, it } from "vitest";
import { mapa, trazado } from "./clasico";
import { nuevoPlano } from "./generador";
import { clasico, dimensiones, distancia, type Tablero } from "./geometria";
import { crearPuntos, puntosClasicos, sigueRecto, type Puntos } from "./puntos";
import { pisos } from "./prueba-plano";

/** Circles recomputed over every pair, to check the ±3 columns / ±4 rows window loses nothing. */
function circulosCompletos(puntos: Puntos, t: Tablero, id: number): [number[], number[]] {
  const p = puntos.get(id)!;
  const cerca: number[] = [];
  const lejos: number[] = [];
  for (const q of puntos.values()) {
    const d = distancia(p, q) / t.s;
    if (d <= 124) cerca.push(q.id);
    if (d <= 180) lejos.push(q.id);
  }
  return [cerca, lejos];
}

describe("crearPuntos on the classic board", () => {
  it("has one point per floor character, keyed in row-major order, on the board's pixels", () => {
    expect(puntosClasicos.size).toBe(279);
    expect(crearPuntos(trazado).size).toBe(278);
    const ids = [...puntosClasicos.keys()];
    expect(ids).toEqual([...ids].sort((a, b) => a - b));
    expect(puntosClasicos.get(468)).toMatchObject({ id: 468, i: 3, j: 15, x: 247, y: 725, inicial: true });
  });

  it("gives the start its neighbours, circles and clearing", () => {
    const salida = puntosClasicos.get(468)!;
    expect(salida.vecinos).toEqual([469, 467, 499]);
    expect(salida.circulo[0]).toHaveLength(15);
    expect(salida.circulo[1]).toHaveLength(24);
    expect([...puntosClasicos.values()].filter((p) => p.inicial)).toHaveLength(24);
  });

  it("orders neighbours right, left, up, down and keeps them symmetric", () => {
    for (const p of puntosClasicos.values()) {
      const orden = [1, -1, -31, 31].filter((d) => puntosClasicos.has(p.id + d)).map((d) => p.id + d);
      expect(p.vecinos).toEqual(orden);
      for (const v of p.vecinos) expect(puntosClasicos.get(v)!.vecinos).toContain(p.id);
    }
  });
});

describe("lantern circles", () => {
  const casos: [string, Tablero][] = [
    ["classic", clasico],
    ["5 × 5", dimensiones(5, 5)],
    ["13 × 21", dimensiones(13, 21)],
    ["30 × 50", dimensiones(30, 50)],
  ];
  it.each(casos)("%s: the window holds every point within reach, row-major, the point itself included", (_, t) => {
    const puntos = crearPuntos(nuevoPlano(t, 5), t);
    expect(puntos.size).toBe(pisos(nuevoPlano(t, 5)));
    for (const p of puntos.values()) {
      expect(p.circulo).toEqual(circulosCompletos(puntos, t, p.id));
      expect(p.circulo[0]).toContain(p.id);
    }
  });
});

describe("sigueRecto", () => {
  it("is true only on a straight piece of corridor along the direction", () => {
    // row 1 starts "#.......#": column 2 only joins columns 1 and 3
    const recto = puntosClasicos.get(33)!;
    expect(recto.vecinos).toEqual([34, 32]);
    expect([sigueRecto(recto, 1), sigueRecto(recto, -1), sigueRecto(recto, 31)]).toEqual([true, true, false]);
    const esquina = puntosClasicos.get(32)!; // top-left corner: right and down
    expect(sigueRecto(esquina, 1)).toBe(false);
    const cruce = puntosClasicos.get(468)!; // three ways
    expect(sigueRecto(cruce, 1)).toBe(false);
  });

  it("agrees with the plan on every point and direction", () => {
    const suelo = (i: number, j: number) => mapa[j]?.[i] === ".";
    for (const p of puntosClasicos.values()) {
      const horizontal = suelo(p.i - 1, p.j) && suelo(p.i + 1, p.j);
      const vertical = suelo(p.i, p.j - 1) && suelo(p.i, p.j + 1);
      const ladosH = suelo(p.i - 1, p.j) || suelo(p.i + 1, p.j);
      const ladosV = suelo(p.i, p.j - 1) || suelo(p.i, p.j + 1);
      expect(sigueRecto(p, 1)).toBe(horizontal && !ladosV);
      expect(sigueRecto(p, -31)).toBe(vertical && !ladosH);
    }
  });
});
