import { describe, expect, test } from "vitest";
import { colores } from "../piezas";
import { tocarEscudo, type SueloDeCaza } from "./tocar";
import { toro, tramosDe } from "./toro";

describe("the pointer on a shield", () => {
  const puntos = new Map([
    [10, { x: 100, y: 200 }],
    [20, { x: 400, y: 200 }],
  ]);
  const suelo = (extra: Partial<SueloDeCaza> = {}): SueloDeCaza => ({
    luz: true,
    espadas: [10, 20],
    punto: (id) => puntos.get(id),
    visible: (id) => id === 10,
    ...extra,
  });
  const s = 1.5;

  test.each([
    ["on the floor point", 100 + 19 * s - 0.1, 200, 10],
    ["just beyond the floor reach", 100 + 19 * s + 0.5, 200, null],
    ["on the raised figure of a shield in sight", 100, 200 - 18 * s - 22 * s + 0.5, 10],
    ["above a shield in fog, which lies flat", 400, 200 - 18 * s - 10, null],
    ["on a shield in fog", 400 + 10, 200, 20],
  ] as const)("%s", (_caso, x, y, id) => {
    expect(tocarEscudo(suelo(), x, y, s)).toBe(id);
  });

  test("with the lantern off no shield can be hit", () => {
    expect(tocarEscudo(suelo({ luz: false }), 100, 200, s)).toBe(null);
  });

  test("the first shield in list order wins where two overlap, and unknown points are skipped", () => {
    puntos.set(30, { x: 100, y: 200 });
    expect(tocarEscudo(suelo({ espadas: [99, 30, 10] }), 100, 200, s)).toBe(30);
  });
});

describe("the minotaur figure", () => {
  test("is 23 rows of 27 and its runs cover exactly its coloured squares", () => {
    expect(toro).toHaveLength(23);
    expect(toro.every((fila) => fila.length === 27)).toBe(true);
    const cubiertos = new Map<string, string>();
    for (const { color, tramos } of tramosDe(toro))
      for (const { i, j, n } of tramos) for (let k = 0; k < n; k++) cubiertos.set(`${i + k},${j}`, color);
    const esperados = new Map<string, string>();
    toro.forEach((fila, j) =>
      [...fila].forEach((ch, i) => {
        if (ch !== " " && colores[ch]) esperados.set(`${i},${j}`, colores[ch]!);
      }),
    );
    expect(cubiertos).toEqual(esperados);
    expect(esperados.size).toBeLessThanOrEqual(621);
  });
});
