// The input word: every key, mouse button, stick direction and gamepad
// control of the fight, and the presses shorter than a step.
import { describe, expect, test } from "vitest";
import { bitPausa, bitsDeRaton, bitsDeTecla, leerPalanca, palabraDeMando, type MandoLeido } from "./mapa";
import { Pulsos } from "./pulsos";

describe("keys", () => {
  test.each([
    ["a", 1],
    ["d", 2],
    ["w", 4],
    ["s", 8],
    ["ArrowLeft", 1],
    ["ArrowRight", 2],
    ["ArrowUp", 4],
    ["ArrowDown", 8],
    ["j", 16],
    ["K", 32],
    ["l", 64],
    ["Shift", 64],
    [" ", 128],
    ["i", 256],
    ["q", 512],
    ["e", 0],
    ["Enter", 0],
    ["constructor", 0],
    ["", 0],
  ])("%j gives %i", (tecla, bits) => {
    expect(bitsDeTecla(tecla)).toBe(bits);
  });
});

test("mouse buttons: left cuts, middle guards, right is the heavy blow, others nothing", () => {
  expect([0, 1, 2, 3, 4].map(bitsDeRaton)).toEqual([16, 64, 32, 0, 0]);
});

describe("direction stick", () => {
  const caja = { x: 100, y: 200, w: 80, h: 80 };
  test.each([
    [0.5, 0.5, 0], // centre: inside the dead zone
    [0.0, 0.5, 1],
    [1.0, 0.5, 2],
    [0.5, 0.0, 4],
    [0.5, 1.0, 8],
    [0.05, 0.05, 1 | 4],
    [0.95, 0.95, 2 | 8],
    [0.62, 0.5, 0], // under the 0.38 threshold after the 0.35 floor
  ])("at (%f, %f) of the box steers %i", (u, v, bits) => {
    const p = leerPalanca(caja.x + u * caja.w, caja.y + v * caja.h, caja.x, caja.y, caja.w, caja.h, { bits: -1, x: 0, y: 0 });
    expect(p.bits).toBe(bits);
  });

  test("the knob sits on the 0.34 ring in the pointer's direction", () => {
    const p = leerPalanca(180, 240, 100, 200, 80, 80, { bits: 0, x: 0, y: 0 });
    expect(p.x).toBeCloseTo(80 * 0.34, 6);
    expect(p.y).toBeCloseTo(0, 6);
  });

  test("a box without size steers nothing wild", () => {
    const p = leerPalanca(Number.NaN, 3, 0, 0, 0, 0, { bits: 0, x: 0, y: 0 });
    expect(p.bits).toBe(0);
    expect(Number.isFinite(p.x) && Number.isFinite(p.y)).toBe(true);
  });
});

function mando(botones: number[], ejes: number[] = [0, 0, 0, 0]): MandoLeido {
  return { buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: botones.includes(i) })), axes: ejes };
}

describe("gamepad", () => {
  test.each([
    [[14], 1],
    [[15], 2],
    [[12], 4],
    [[13], 8],
    [[2], 16],
    [[3], 32],
    [[7], 32],
    [[4], 64],
    [[6], 64],
    [[0], 128],
    [[1], 256],
    [[5], 512],
    [[9], bitPausa],
    [[8], 0],
    [[10], 0],
    [[11], 0],
    [[16], 0],
  ])("button %j gives %i", (botones, bits) => {
    expect(palabraDeMando(mando(botones))).toBe(bits);
  });

  test.each([
    [[-0.34, 0], 1],
    [[0.34, 0], 2],
    [[0, -0.34], 4],
    [[0, 0.34], 8],
    [[-0.33, 0.33], 0],
    [[0.9, -0.9], 2 | 4],
    [[Number.NaN, 0.5], 8],
  ])("stick axes %j give %i", (ejes, bits) => {
    expect(palabraDeMando(mando([], ejes))).toBe(bits);
  });

  test("no pad, or a pad with missing buttons, gives what it has", () => {
    expect(palabraDeMando(null)).toBe(0);
    expect(palabraDeMando({ buttons: [{ pressed: true }], axes: [] })).toBe(128);
  });
});

describe("presses and holds", () => {
  test("a key pressed and released between two steps reaches exactly one step", () => {
    const p = new Pulsos();
    p.tomar("KeyJ", 16);
    p.soltar("KeyJ");
    expect(p.palabra(0)).toBe(16);
    expect(p.palabra(0)).toBe(0);
  });

  test("held sources and the gamepad add up; letting one go keeps the others", () => {
    const p = new Pulsos();
    p.tomar("KeyD", 2);
    p.tomar(7, 64);
    expect(p.palabra(512)).toBe(2 | 64 | 512);
    p.soltar(7);
    expect(p.palabra(0)).toBe(2);
    p.tomar("KeyD", 0);
    expect(p.palabra(0)).toBe(0);
  });

  test("a keyboard-activated button adds its bit to one step only", () => {
    const p = new Pulsos();
    p.sumar(128);
    expect([p.palabra(0), p.palabra(0)]).toEqual([128, 0]);
  });
});
