import { describe, expect, test } from "vitest";
import { Partida } from "../../maze";
import {
  alcance,
  avanceRelativo,
  coordenadasHeroe,
  cuartoSiguiente,
  factorSuavizado,
  haciaAngulo,
  inclinar,
  letraBrujula,
  rumboAbierto,
  rumbos,
  suavizar,
} from "./rumbos";

const clasica = new Partida();
const grande = new Partida({ filas: 30, columnas: 50, semilla: 77 });
const Q = Math.PI / 2;

describe("relative controls on the board's directions", () => {
  const ancho = clasica.plano[0].length;
  const [N, E, S, O] = [-ancho, 1, ancho, -1];
  // heading → what w (forward), d (right), s (back), a (left) mean
  const casos: [string, number, [number, number, number, number]][] = [
    ["north", 0, [N, E, S, O]],
    ["east", Q, [E, S, O, N]],
    ["south", 2 * Q, [S, O, N, E]],
    ["west", 3 * Q, [O, N, E, S]],
    ["north after a full right turn", 4 * Q, [N, E, S, O]],
    ["west reached by turning left", -Q, [O, N, E, S]],
    ["two full left turns and a bit", -8 * Q + 0.2, [N, E, S, O]],
    ["half-way to east counts as east", Q / 2 + 0.01, [E, S, O, N]],
  ];
  test.each(casos)("facing %s", (_, angulo, esperado) => {
    expect(["w", "d", "s", "a"].map((k) => avanceRelativo(clasica, angulo, k))).toEqual(esperado);
  });

  test("the four steps are north, east, south, west of the plan width", () => {
    expect(rumbos(grande)).toEqual([-101, 1, 101, -1]);
  });

  test("an unknown action or a broken heading means no step", () => {
    expect(avanceRelativo(clasica, 0, "q")).toBe(0);
    expect(avanceRelativo(clasica, Number.NaN, "w")).toBe(0);
  });

  test("the first open corridor is looked for north, east, south, west", () => {
    for (const p of [clasica, grande]) {
      const k = rumboAbierto(p) / Q;
      const vecinos = p.puntos.get(p.pos)!.vecinos;
      expect(vecinos).toContain(p.pos + rumbos(p)[k]);
      for (let antes = 0; antes < k; antes++) expect(vecinos).not.toContain(p.pos + rumbos(p)[antes]);
    }
  });
});

describe("compass and turns", () => {
  test.each([
    [0, "N"],
    [Math.PI / 4, "NE"],
    [Q, "E"],
    [(3 * Math.PI) / 4, "SE"],
    [Math.PI, "S"],
    [(5 * Math.PI) / 4, "SO"],
    [3 * Q, "O"],
    [(7 * Math.PI) / 4, "NO"],
    [2 * Math.PI, "N"],
    [-Q, "O"],
    [-Math.PI / 8 + 0.05, "N"],
    [-Math.PI / 4 + 0.1, "NO"],
    [9 * Q, "E"],
  ])("heading %f reads %s", (yaw, letra) => {
    expect(letraBrujula(yaw)).toBe(letra);
  });

  test("four right turns from north end at 2π, not wrapped, and four left ones at −2π", () => {
    let objetivo = 0;
    for (let n = 0; n < 4; n++) objetivo = cuartoSiguiente(objetivo, 1);
    expect(objetivo).toBeCloseTo(2 * Math.PI, 12);
    let izquierda = 0;
    for (let n = 0; n < 4; n++) izquierda = cuartoSiguiente(izquierda, -1);
    expect(izquierda).toBeCloseTo(-2 * Math.PI, 12);
  });

  test("a turn half-way starts from the nearest quarter", () => {
    expect(cuartoSiguiente(0.6, 1)).toBeCloseTo(Q, 12);
    expect(cuartoSiguiente(1.0, 1)).toBeCloseTo(2 * Q, 12);
    expect(cuartoSiguiente(0.9, -1)).toBeCloseTo(0, 12);
  });

  test("looking at a direction takes the shortest way and keeps the turns made", () => {
    expect(haciaAngulo(0, 3 * Q)).toBeCloseTo(-Q, 12);
    expect(haciaAngulo(2 * Math.PI, 0)).toBeCloseTo(2 * Math.PI, 12);
    expect(haciaAngulo(4 * Math.PI + 0.1, Q)).toBeCloseTo(4 * Math.PI + Q, 12);
  });

  test("easing closes on the target without overshoot and snaps at the end", () => {
    let yaw = 0;
    let frames = 0;
    const previos: number[] = [];
    while (yaw !== Q && frames < 200) {
      yaw = suavizar(yaw, Q, factorSuavizado(1 / 60, false, false));
      previos.push(yaw);
      frames++;
    }
    expect(yaw).toBe(Q);
    expect(previos.every((v, k) => v <= Q && (k === 0 || v >= previos[k - 1]))).toBe(true);
    // about a third of a second at 16 per second from a quarter turn
    expect(frames).toBeGreaterThan(20);
    expect(frames).toBeLessThan(45);
  });

  test("easing follows 1 − e^(−r·dt): faster while dragging, at once with reduced motion", () => {
    expect(factorSuavizado(0.1, false, false)).toBeCloseTo(1 - Math.exp(-1.6), 12);
    expect(factorSuavizado(0.1, true, false)).toBeCloseTo(1 - Math.exp(-3.1), 12);
    expect(factorSuavizado(0.1, false, true)).toBe(1);
    expect(suavizar(0, Q, factorSuavizado(0.016, false, true))).toBe(Q);
  });

  test("dragging up and down keeps the pitch inside its limits", () => {
    expect(inclinar(0, -10_000, 700)).toBe(1.2);
    expect(inclinar(0, 10_000, 700)).toBe(-1.1);
    expect(inclinar(0.2, 70, 700)).toBeCloseTo(0.2 - 0.237, 12);
  });
});

describe("the drawn hero in plan coordinates", () => {
  test.each([
    ["classic", clasica],
    ["30 × 50", grande],
  ])("on the %s board a pixel part-way to a neighbour is that share of a plan step", (_, p) => {
    const t = p.tablero;
    // every step of the start point, towards each open neighbour
    const a = p.puntos.get(p.pos)!;
    expect(coordenadasHeroe(p, { x: a.x, y: a.y })).toEqual([a.i, a.j]);
    for (const v of a.vecinos) {
      const b = p.puntos.get(v)!;
      for (const f of [0.25, 0.5, 0.9]) {
        const [i, j] = coordenadasHeroe(p, { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f });
        expect(i).toBeCloseTo(a.i + (b.i - a.i) * f, 9);
        expect(j).toBeCloseTo(a.j + (b.j - a.j) * f, 9);
      }
    }
    expect(t.x(a.i + 1)).not.toBe(a.x);
  });

  test("the classic board's unequal steps still land on whole plan columns", () => {
    const t = clasica.tablero;
    const pasos = new Set<number>();
    for (let i = 1; i < clasica.plano[0].length - 1; i++) pasos.add(Math.round((t.x(i + 1) - t.x(i)) * 100));
    expect(pasos.size).toBeGreaterThan(1);
    for (const p of clasica.puntos.values()) {
      const derecha = clasica.puntos.get(p.id + 1);
      if (!derecha || !p.vecinos.includes(derecha.id)) continue;
      const juego = { ...clasica, plano: clasica.plano, puntos: clasica.puntos, tablero: t, pos: p.id };
      expect(coordenadasHeroe(juego, { x: derecha.x, y: p.y })[0]).toBeCloseTo(p.i + 1, 9);
    }
  });
});

describe("points in reach", () => {
  // reference: relax step counts over every point until nothing changes
  function referencia(p: Partida, limite: number): Map<number, number> {
    const d = new Map<number, number>([[p.pos, 0]]);
    for (let vuelta = 0; vuelta < limite; vuelta++) {
      for (const [id, n] of [...d]) {
        for (const v of p.puntos.get(id)!.vecinos) if (!d.has(v) || d.get(v)! > n + 1) d.set(v, n + 1);
      }
    }
    return d;
  }

  test.each([
    ["classic", clasica],
    ["30 × 50", grande],
  ])("on the %s board every point within seven steps, with its count, and nothing farther", (_, p) => {
    const puntos = [...p.puntos.keys()];
    for (const desde of [p.pos, p.tablero.centro, puntos[Math.floor(puntos.length / 3)]]) {
      const juego = Object.assign(Object.create(Object.getPrototypeOf(p)), p, { pos: desde }) as Partida;
      const hallado = alcance(p.puntos, desde);
      expect(hallado).toEqual(referencia(juego, 7));
      expect(Math.max(...hallado.values())).toBe(7);
    }
  });

  test("an unknown start reaches nothing, and the result map is reused", () => {
    const destino = new Map([[1, 1]]);
    expect(alcance(clasica.puntos, -5, 7, destino)).toBe(destino);
    expect(destino.size).toBe(0);
  });
});
