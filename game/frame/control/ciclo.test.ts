// The fixed-step clock over long uneven frame sequences.
import { expect, test } from "vitest";
import { nuevoCiclo, sumarTiempo, tomarPaso, topeMs } from "./ciclo";
import { aleatorio } from "../../maze";

function correr(frames: number[]): number[] {
  const c = nuevoCiclo();
  return frames.map((ms) => {
    sumarTiempo(c, ms);
    let n = 0;
    while (tomarPaso(c)) n++;
    return n;
  });
}

test("over an hour of uneven whole-millisecond frames no step is lost or doubled", () => {
  const r = aleatorio(77);
  const frames = Array.from({ length: 200_000 }, () => 1 + Math.floor(r() * 89));
  const pasos = correr(frames);
  const total = frames.reduce((a, b) => a + b, 0);
  // 60 steps a second: exactly 6 steps every 100 ms
  expect(pasos.reduce((a, b) => a + b, 0)).toBe(Math.floor((total * 6) / 100));
});

test("fractional frame times drift by less than one step over a long run", () => {
  const r = aleatorio(5);
  const frames = Array.from({ length: 100_000 }, () => 4 + r() * 40);
  const pasos = correr(frames).reduce((a, b) => a + b, 0);
  const esperado = frames.reduce((a, b) => a + b, 0) * 0.06;
  expect(Math.abs(pasos - esperado)).toBeLessThan(1);
});

test("30 ms frames run 1.8 steps a frame on average", () => {
  const pasos = correr(Array(100).fill(30));
  expect(pasos.reduce((a, b) => a + b, 0)).toBe(180);
  expect(new Set(pasos)).toEqual(new Set([1, 2]));
});

test("a 200 ms frame counts only 90 ms: 5.4 steps, the rest carried", () => {
  expect(topeMs).toBe(90);
  expect(correr([200, 200, 200, 200, 200])).toEqual([5, 5, 6, 5, 6]);
});

test("negative, NaN and infinite frame times count as nothing", () => {
  expect(correr([-50, Number.NaN, Number.POSITIVE_INFINITY, 16, 1])).toEqual([0, 0, 0, 0, 1]);
});
