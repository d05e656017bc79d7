import { describe, expect, test } from "vitest";
import { alzado } from "./templo";
import { piezasOlimpo } from "./temploPiezas";

// Pieces standing after 0, 1, 2, … conquered altars, for each number of altars to conquer.
const tabla: [number, number[]][] = [
  [1, [0, 9]],
  [2, [0, 1, 9]],
  [3, [0, 1, 7, 9]],
  [4, [0, 1, 5, 7, 9]],
  [5, [0, 1, 3, 5, 7, 9]],
  [6, [0, 1, 3, 4, 6, 7, 9]],
  [7, [0, 1, 2, 3, 5, 6, 7, 9]],
  [8, [0, 1, 2, 3, 4, 5, 6, 7, 9]],
  [9, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]],
];

describe("piezasOlimpo", () => {
  test.each(tabla)("with %i altars to conquer", (total, piezas) => {
    expect(piezas.map((_, pasos) => piezasOlimpo(pasos, total))).toEqual(piezas);
  });

  test("outside the range it stays within 0 and 9", () => {
    expect(piezasOlimpo(-3, 4)).toBe(0);
    expect(piezasOlimpo(12, 4)).toBe(9);
    // an altar beyond the count of a board without altars to conquer
    expect(piezasOlimpo(1, 0)).toBe(9);
  });
});

describe("height of each piece during a build", () => {
  test("standing pieces stay up, pieces beyond the goal stay down, and the last new one ends exactly at the end", () => {
    expect([0, 0.5, 1].map((u) => alzado(3, 3, 7, u))).toEqual([1, 1, 1]);
    expect([0, 0.5, 1].map((u) => alzado(8, 3, 7, u))).toEqual([0, 0, 0]);
    for (let i = 4; i <= 7; i++) expect(alzado(i, 3, 7, 1)).toBe(1);
    expect(alzado(7, 3, 7, 0.999)).toBeLessThan(1);
  });

  test("the new pieces start one after another at equal steps of the build", () => {
    // from 1 to 7 pieces: six new ones, each starting 0.62 / 6 of the build after the previous
    for (let k = 0; k < 6; k++) {
      const inicio = (0.62 * k) / 6;
      expect(alzado(2 + k, 1, 7, inicio)).toBe(0);
      expect(alzado(2 + k, 1, 7, inicio + 0.01)).toBeGreaterThan(0);
    }
    const alturas = [2, 3, 4, 5, 6, 7].map((i) => alzado(i, 1, 7, 0.5));
    expect(alturas).toEqual([...alturas].sort((a, b) => b - a));
  });
});
