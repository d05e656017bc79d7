import { describe, expect, test } from "vitest";
import { accionHeroe, leerBinario, loteConTurno } from "./binario";

describe("hero actions sent to the room", () => {
  test.each([
    ["a step", 7, 0, 468, [7, 0, 212, 1]],
    ["a fast step past 255 and a round at its top", 255, 4, 1500, [255, 4, 220, 5]],
    ["a flash at point 0", 0, 3, 0, [0, 3, 0, 0]],
    ["the lantern switched on at the largest point id", 12, 2, 65535, [12, 2, 255, 255]],
  ])("%s is four bytes: round, operation, point low, point high", (_, turno, op, pos, bytes) => {
    expect(Array.from(accionHeroe(turno, op, pos))).toEqual(bytes);
  });

  test("a duel batch gets the round in byte 0 and is otherwise untouched", () => {
    const lote = Uint8Array.of(0, 255, 2, 0, 60, 0, 0, 0, 9, 1, 3, 0);
    const salida = loteConTurno(lote, 17)!;
    expect(Array.from(salida)).toEqual([17, 255, 2, 0, 60, 0, 0, 0, 9, 1, 3, 0]);
    expect(lote[0]).toBe(0);
    expect(loteConTurno(Uint8Array.of(0, 254, 0, 0, 0, 0, 0, 0, 0, 0), 1)).toBeNull();
  });
});

describe("binary messages from the room", () => {
  test("a 5-byte hero state carries slot, lantern, crystal, altars up to the tenth, fast step", () => {
    // slot 2, lantern, crystal, altars 0 and 3 (low byte); altars 4 and 9, fast (high byte)
    const bajo = 2 | 4 | 8 | (1 << 4) | (1 << 7);
    const alto = ((1 << 8) | (1 << 13) | (1 << 14)) >> 8;
    const m = leerBinario(Uint8Array.of(9, bajo, 0x2c, 0x01, alto), 9, false);
    expect(m).toEqual({ tipo: "heroe", id: 2, pos: 300, luz: true, cristal: true, altares: [0, 3, 4, 9], veloz: true });
  });

  test("a 4-byte hero state has no altar above the fourth and no fast step", () => {
    const m = leerBinario(Uint8Array.of(3, 0xf1, 10, 0), 3, false);
    expect(m).toMatchObject({ tipo: "heroe", id: 1, pos: 10, luz: false, altares: [0, 1, 2, 3], veloz: false });
  });

  test("minotaur positions: near flag, two unused bytes, then one point per minotaur", () => {
    const m = leerBinario(Uint8Array.of(4, 1, 99, 99, 0xd4, 0x01, 0x10, 0x00), 4, false);
    expect(m).toEqual({ tipo: "bestias", cerca: true, ids: [468, 16] });
  });

  test("a duel batch goes to the duel only while the hunt holds a fixed-step duel", () => {
    const lote = Uint8Array.of(5, 255, 1, 0, 0, 0, 0, 0, 1, 0);
    expect(leerBinario(lote, 5, true)).toEqual({ tipo: "lote", datos: lote });
    // outside a duel it must not move minotaurs to points read from input words
    expect(leerBinario(lote, 5, false)).toBeNull();
    // a short message with byte 1 = 255 is still a position message
    expect(leerBinario(Uint8Array.of(5, 255, 0, 0, 7, 0), 5, true)).toEqual({ tipo: "bestias", cerca: true, ids: [7] });
  });

  test.each([
    ["of another round", Uint8Array.of(8, 4, 10, 0), 7],
    ["shorter than a hero state", Uint8Array.of(7, 4, 10), 7],
    ["empty", new Uint8Array(0), 0],
  ])("a message %s is ignored", (_, b, turno) => {
    expect(leerBinario(b, turno, true)).toBeNull();
  });
});
