import { describe, expect, test } from "vitest";
import type { Caza } from "../../rules";
import { contarReloj, mascaraDeAltares, type PausasReloj } from "./reloj";

function caza(extra: Partial<Caza> = {}): Caza {
  return {
    espadas: [],
    bestias: [12],
    armado: 0,
    bloqueos: 0,
    fase: "laberinto",
    iniciada: true,
    cerca: false,
    resta: 500,
    rival: null,
    duelo: null,
    ganada: false,
    ...extra,
  };
}

const libre: PausasReloj = { oculta: false, dialogo: false, cuenta: false, sala: false };

describe("the hunt clock", () => {
  test("counts frames down and calls the round when it runs out, not before", () => {
    const c = caza({ resta: 100 });
    expect(contarReloj(c, 40, libre)).toBe(false);
    expect(c.resta).toBe(60);
    expect(contarReloj(c, 40, libre)).toBe(false);
    expect(contarReloj(c, 40, libre)).toBe(true);
    expect(c.resta).toBeCloseTo(-20);
  });

  test.each([
    ["the page is hidden", { oculta: true }],
    ["a panel is open", { dialogo: true }],
    ["the countdown runs", { cuenta: true }],
    ["a room keeps the clock", { sala: true }],
  ] as const)("stands still while %s", (_caso, pausa) => {
    const c = caza({ resta: 30 });
    expect(contarReloj(c, 50, { ...libre, ...pausa })).toBe(false);
    expect(c.resta).toBe(30);
  });

  test.each([
    ["before the first step", { iniciada: false }],
    ["during an encounter", { fase: "duelo" as const }],
    ["after a capture", { fase: "fin" as const }],
    ["once the game is won", { ganada: true }],
    ["with nothing left to count", { resta: 0 }],
  ])("does not run %s", (_caso, extra) => {
    const c = caza({ resta: 30, ...extra });
    const antes = c.resta;
    expect(contarReloj(c, 50, libre)).toBe(false);
    expect(c.resta).toBe(antes);
  });

  test.each([NaN, -16, Infinity, 0])("a frame of %s ms counts nothing", (ms) => {
    const c = caza({ resta: 30 });
    expect(contarReloj(c, ms, libre)).toBe(false);
    expect(c.resta).toBe(30);
  });

  test("a damaged clock value is not counted", () => {
    const c = caza({ resta: "300" as unknown as number });
    expect(contarReloj(c, 50, libre)).toBe(false);
  });
});

describe("the lit-altar mask", () => {
  test("sets bit i for altar i that is lit, in the board's order", () => {
    expect(mascaraDeAltares([40, 7, 99, 3], new Set([99, 40]))).toBe(0b101);
    expect(mascaraDeAltares([40, 7], new Set())).toBe(0);
    expect(mascaraDeAltares([40, 7], new Set([5]))).toBe(0);
  });
});
