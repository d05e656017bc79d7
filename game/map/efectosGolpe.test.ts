// The bolt's shape and the dust of a fall, from their seeds.
import { describe, expect, test } from "vitest";
import { aleatorio, W } from "../maze";
import { motasDePolvo, puntosDelRayo, techoDelRayo } from "./efectosGolpe";

describe("the bolt", () => {
  const casos = [
    { p: { x: 120, y: 860 }, lado: 1 },
    { p: { x: 700, y: 60 }, lado: 1 },
    { p: { x: W / 2, y: 470 }, lado: 1 },
    { p: { x: W / 2 + 1, y: 470 }, lado: -1 },
    { p: { x: 1600, y: 900 }, lado: -1 },
    { p: { x: 1300, y: 30 }, lado: -1 },
  ];
  test.each(casos)("from ($p.x, $p.y) it leans toward the middle and leaves the map at the top", ({ p, lado }) => {
    for (let semilla = 0; semilla < 40; semilla++) {
      const puntos = puntosDelRayo(p, aleatorio(semilla));
      expect(puntos[0]).toEqual({ x: p.x, y: p.y - 25 });
      const ultimo = puntos.at(-1)!;
      expect(ultimo.y).toBeLessThanOrEqual(techoDelRayo);
      // it rises all the way, in steps of 26 to 61 pixels
      for (let i = 2; i < puntos.length; i++) {
        const paso = puntos[i - 1]!.y - puntos[i]!.y;
        expect(paso).toBeGreaterThanOrEqual(26);
        expect(paso).toBeLessThanOrEqual(61);
      }
      // at the top the lean (86 px) outweighs the jitter (±36 px)
      expect(Math.sign(ultimo.x - p.x)).toBe(lado);
    }
  });

  test("the same seed draws the same bolt and dust", () => {
    const a = aleatorio(42);
    const b = aleatorio(42);
    expect(puntosDelRayo({ x: 300, y: 500 }, a)).toEqual(puntosDelRayo({ x: 300, y: 500 }, b));
    expect(motasDePolvo(a)).toEqual(motasDePolvo(b));
  });
});

test("the dust: 34 motes within their ranges, every fourth one bright", () => {
  const motas = motasDePolvo(aleatorio(7));
  expect(motas).toHaveLength(34);
  motas.forEach((m, k) => {
    expect(m.brillante).toBe(k % 4 === 0);
    expect(Math.abs(m.x)).toBeLessThanOrEqual(21);
    expect(Math.abs(m.y)).toBeLessThanOrEqual(15);
    expect(Math.abs(m.deriva)).toBeLessThanOrEqual(38);
    expect(m.altura).toBeGreaterThanOrEqual(40);
    expect(m.altura).toBeLessThan(116);
    expect(m.radio).toBeGreaterThanOrEqual(6);
    expect(m.radio).toBeLessThan(20);
    expect(m.retraso).toBeGreaterThanOrEqual(0);
    expect(m.retraso).toBeLessThan(0.38);
  });
});
