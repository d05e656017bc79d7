// The duel's own sin, cos and atan2: within one unit in the last place of the
// engine's, and the engine's answers at zeros, infinities and NaN.
import { describe, expect, it } from "vitest";
import { aleatorio } from "../../azar";
import { arcoTangente2, coseno, seno } from "../trigonometria";

function unidades(a: number, b: number): number {
  const f = new Float64Array([a, b]);
  const i = new BigInt64Array(f.buffer);
  return Math.abs(Number(i[0]! - i[1]!));
}

describe("trigonometría propia", () => {
  it("sigue a las funciones del motor a una unidad en la última cifra", () => {
    const azar = aleatorio(7);
    let peor = 0;
    for (let k = 0; k < 20000; k++) {
      const x = (azar() - 0.5) * 40;
      const y = (azar() - 0.5) * 40;
      peor = Math.max(peor, unidades(seno(x), Math.sin(x)), unidades(coseno(x), Math.cos(x)));
      peor = Math.max(peor, unidades(arcoTangente2(y, x), Math.atan2(y, x)));
    }
    expect(peor).toBeLessThanOrEqual(1);
  });

  it.each([
    [0, -0],
    [-0, -0],
    [0, 0],
    [-0, 1],
    [1, 0],
    [-1, -0],
    [Infinity, -Infinity],
    [-Infinity, Infinity],
    [Infinity, Infinity],
    [1, -Infinity],
    [-1, -Infinity],
    [5, Infinity],
    [Infinity, 3],
    [NaN, 1],
    [1, NaN],
    [1e-300, -1e300],
    [1e300, 1e-300],
  ])("atan2(%s, %s) como el motor", (y, x) => {
    expect(Object.is(arcoTangente2(y, x), Math.atan2(y, x))).toBe(true);
  });

  it.each([0, -0, Math.PI, Math.PI / 2, -Math.PI / 4, 1e-10, 100, -123.456, 8e5])("sin y cos de %s", (x) => {
    expect(unidades(seno(x), Math.sin(x))).toBeLessThanOrEqual(1);
    expect(unidades(coseno(x), Math.cos(x))).toBeLessThanOrEqual(1);
    expect(Object.is(seno(x), -seno(-x))).toBe(true);
  });

  it("no da números fuera de [−1, 1] ni deja pasar infinitos", () => {
    for (const x of [1e6, -1e12, 1e300, 4.5e15]) {
      expect(Math.abs(seno(x))).toBeLessThanOrEqual(1);
      expect(Math.abs(coseno(x))).toBeLessThanOrEqual(1);
    }
    expect(seno(Infinity)).toBeNaN();
    expect(coseno(-Infinity)).toBeNaN();
    expect(seno(NaN)).toBeNaN();
  });
});
