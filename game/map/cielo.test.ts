import { describe, expect, test } from "vitest";
import { aleatorio, H, W } from "../maze";
import { anilloInicial } from "./circulo";
import { marcoDeNube } from "./nube";
import { crearPolvo, motasVisibles, type Mota } from "./polvo";

describe("start ring", () => {
  const lejos = { x: 800, y: 500 };
  const final = 22 * 1.96;
  test.each([
    { caso: "opens wide", p: lejos, pequeno: false, avance: 0, reducido: false, radio: 174, alfa: 1 },
    { caso: "opens wider when small", p: lejos, pequeno: true, avance: 0, reducido: false, radio: 190, alfa: 1 },
    { caso: "starts inside the left edge", p: { x: 100, y: 500 }, pequeno: false, avance: 0, reducido: false, radio: 90, alfa: 1 },
    // body centre = 130 + (5 - 14.5 * 1.96) = 106.58
    { caso: "starts inside the top edge", p: { x: 800, y: 130 }, pequeno: false, avance: 0.06, reducido: false, radio: 96.58, alfa: 1 },
    { caso: "closed and opaque at 0.73", p: lejos, pequeno: false, avance: 0.73, reducido: false, radio: final, alfa: 1 },
    { caso: "gone at 1", p: lejos, pequeno: false, avance: 1, reducido: false, radio: final, alfa: 0 },
    { caso: "closed at once under reduced motion", p: lejos, pequeno: false, avance: 0, reducido: true, radio: final, alfa: 1 },
  ])("$caso", ({ p, pequeno, avance, reducido, radio, alfa }) => {
    const anillo = anilloInicial(p, pequeno, avance, 1, reducido);
    expect(anillo.radio).toBeCloseTo(radio, 6);
    expect(anillo.alfa).toBeCloseTo(alfa, 6);
  });

  test("a hero pressed against the map's corner never gets a negative radius", () => {
    expect(anilloInicial({ x: 3, y: 2 }, false, 0, 1, false).radio).toBeGreaterThanOrEqual(0);
  });
});

describe("altar cloud", () => {
  test.each([
    [0, { x: -18, y: 1 - (18 * 12) / 23, ancho: 36, alto: (36 * 12) / 23 }],
    [1, { x: -19.5, y: -1 - (19.5 * 12) / 23, ancho: 39, alto: (39 * 12) / 23 }],
  ])("pulse %d", (pulso, esperado) => {
    const marco = marcoDeNube(pulso);
    for (const clave of ["x", "y", "ancho", "alto"] as const) expect(marco[clave]).toBeCloseTo(esperado[clave], 9);
  });
});

describe("sky motes", () => {
  test("155 motes drawn from seed 37, five draws each in the order x, y, f, r, k", () => {
    const polvo = crearPolvo();
    const azar = aleatorio(37);
    for (let i = 0; i < 154; i++) for (let d = 0; d < 5; d++) azar();
    expect(polvo).toHaveLength(155);
    expect(polvo[154]).toEqual({ x: azar() * W, y: azar() * H, f: azar() * 6.28, r: azar(), k: azar() });
  });

  test("dim motes are left out, the brightest shows at (1 - 0.42) * 1.26", () => {
    // at t = 0 the brightness is 0.5 + 0.5 sin f
    const motas: Mota[] = [
      { x: 10, y: 10, f: -Math.PI / 2, r: 0.5, k: 0.5 },
      { x: 20, y: 20, f: Math.asin(2 * 0.41 - 1), r: 0.5, k: 0.5 },
      { x: 30, y: 30, f: Math.PI / 2, r: 0.9, k: 0.5 },
    ];
    const visibles = motasVisibles(motas, 0);
    expect(visibles.map((m) => m.mota)).toEqual([motas[2]]);
    expect(visibles[0].alfa).toBeCloseTo((1 - 0.42) * 1.26, 9);
    expect(visibles[0].u).toBeCloseTo(30 + 13 * Math.cos(Math.PI / 2), 9);
  });
});
