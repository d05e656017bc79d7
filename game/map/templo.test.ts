import { describe, expect, test } from "vitest";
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
