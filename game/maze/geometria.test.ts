import { describe, expect, it } from "vitest";
import { claridad, clasico, columnaX, dimensiones, filasY, medidasValidas, suave } from "./geometria";

const ij = (id: number, ancho: number) => [id % ancho, Math.floor(id / ancho)];

describe("classic geometry", () => {
  it("rounds the column pixels half up, 1327 at column 25", () => {
    expect(Array.from({ length: 31 }, (_, i) => columnaX(i))).toEqual([
      100, 149, 198, 247, 296, 345, 394, 443, 492, 542, 591, 640, 689, 738, 787, 836, 885, 934, 983, 1032, 1081, 1130, 1179, 1228, 1277, 1327, 1376,
      1425, 1474, 1523, 1572,
    ]);
    expect(filasY).toHaveLength(19);
  });

  it("is the board record of 9 × 15, with the hand-measured pixels", () => {
    expect(clasico).toMatchObject({
      filas: 9,
      columnas: 15,
      ancho: 31,
      alto: 19,
      cx: 15,
      cy: 9,
      original: true,
      s: 1,
      centro: 294,
      altares: [468, 96, 120, 492],
      salida: 468,
      direcciones: { derecha: 1, izquierda: -1, arriba: -31, abajo: 31 },
    });
    expect(Object.keys(clasico.direcciones)).toEqual(["derecha", "izquierda", "arriba", "abajo"]);
    expect([clasico.x(25), clasico.y(18)]).toEqual([1327, 849]);
    expect(clasico.claro(249, 732)).toBe(1);
    expect(clasico.claro).toBe(claridad);
  });
});

describe("dimensiones", () => {
  it.each([
    ["31 × 15", 31, 15],
    ["9.5 × 15", 9.5, 15],
    ["4 × 15", 4, 15],
    ["9 × 51", 9, 51],
    ["text", "9", "15"],
    ["missing", undefined, undefined],
    ["NaN", NaN, 20],
  ])("an invalid size (%s) gives the classic board", (_, filas, columnas) => {
    const t = dimensiones(filas, columnas);
    expect(t).toMatchObject({ filas: 9, columnas: 15, s: 1, centro: 294, altares: [468, 96, 120, 492], salida: 468 });
  });

  it("8 × 12: sizes, centre, scale, corner altars and start", () => {
    const t = dimensiones(8, 12);
    expect(t).toMatchObject({ ancho: 25, alto: 17, cx: 13, cy: 9, original: false, s: 776 / 697, salida: 328 });
    expect(t.altares.map((id) => ij(id, 25))).toEqual([
      [3, 13],
      [3, 3],
      [21, 3],
      [21, 13],
    ]);
    expect(t.centro).toBe(9 * 25 + 13);
  });

  it("5 × 5 moves the corners in to 1", () => {
    const t = dimensiones(5, 5);
    expect(t.altares.map((id) => ij(id, 11))).toEqual([
      [1, 9],
      [1, 1],
      [9, 1],
      [9, 9],
    ]);
    expect([t.s, t.centro]).toEqual([776 / 451, 60]);
  });

  it.each([
    [
      6,
      8,
      [
        [3, 11],
        [3, 1],
        [13, 1],
        [13, 11],
      ],
    ],
    [
      8,
      6,
      [
        [1, 13],
        [1, 3],
        [11, 3],
        [11, 13],
      ],
    ],
    [
      7,
      7,
      [
        [3, 11],
        [3, 3],
        [11, 3],
        [11, 11],
      ],
    ],
  ])("%i × %i: the inner corners move in only below seven rows or columns", (f, c, esquinas) => {
    const t = dimensiones(f, c);
    expect(t.altares.map((id) => ij(id, t.ancho))).toEqual(esquinas);
    expect(t.salida).toBe(t.altares[0]);
  });

  it("30 × 50: scale, centre cell and the left edge", () => {
    const t = dimensiones(30, 50);
    expect([t.s, t.cx, t.cy]).toEqual([1515 / 4949, 51, 31]);
    expect(t.x(0)).toBeCloseTo(86, 9);
  });

  it("centres every other board on (836, 479) inside the 1515 × 776 box, clearing around the start", () => {
    for (const [f, c] of [
      [5, 5],
      [7, 11],
      [13, 21],
      [30, 50],
      [30, 5],
      [5, 50],
      [9, 16],
    ]) {
      const t = dimensiones(f, c);
      expect([t.x(t.columnas), t.y(t.filas)]).toEqual([836, 479]);
      const ancho = t.x(t.ancho) - t.x(0);
      const alto = t.y(t.alto) - t.y(0);
      expect(ancho <= 1515 + 1e-9 && alto <= 776 + 1e-9).toBe(true);
      expect(Math.max(ancho / 1515, alto / 776)).toBeCloseTo(1, 9);
      const [i, j] = ij(t.salida, t.ancho);
      expect(t.claro(t.x(i), t.y(j))).toBe(1);
      expect(t.claro(t.x(i) + 158 * t.s, t.y(j))).toBeCloseTo(0, 9);
    }
  });

  it("returns a new record each call, so a game can change its own altars", () => {
    const a = dimensiones(9, 15);
    a.altares.push(1);
    expect(dimensiones(9, 15).altares).toEqual([468, 96, 120, 492]);
    expect(clasico.altares).toEqual([468, 96, 120, 492]);
  });
});

describe("helpers", () => {
  it.each([
    [5, 5, true],
    [30, 50, true],
    [4, 5, false],
    [31, 5, false],
    [5, 51, false],
    [5.5, 5, false],
    ["5", 5, false],
  ])("medidasValidas(%s, %s) = %s", (f, c, valida) => expect(medidasValidas(f, c)).toBe(valida));

  it("suave is a clamped smooth step", () => {
    expect([suave(-1), suave(0), suave(0.5), suave(1), suave(2)]).toEqual([0, 0, 0.5, 1, 1]);
    expect(suave(0.25)).toBeCloseTo(0.15625, 12);
  });
});
