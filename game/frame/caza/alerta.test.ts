import { describe, expect, test } from "vitest";
import { lineaDeAlerta, type DatosAlerta } from "./alerta";

const base: DatosAlerta = {
  cerca: false,
  escudos: 0,
  enSuelo: 1,
  bestias: 1,
  ocupado: false,
  inmovil: false,
  luz: true,
  ganada: false,
  ahora: 1000,
  plazo: 5000,
};

describe("the alert line", () => {
  test.each<[string, Partial<DatosAlerta>, string, boolean]>([
    ["a minotaur near, no shield", { cerca: true }, "¡Minotauro cerca!  ·  Escudos · 0", true],
    ["a minotaur near, two shields", { cerca: true, escudos: 2 }, "¡Minotauro cerca!  ·  Escudos · 2", true],
    ["shields carried", { escudos: 3 }, "Escudos · 3", false],
    ["a shield on the floor", {}, "Buscá el escudo celeste", false],
    ["no shield anywhere", { enSuelo: 0 }, "Evitá a los Minotauros", false],
  ])("%s reads its text", (_caso, extra, texto, peligro) => {
    const l = lineaDeAlerta({ ...base, ...extra });
    expect(l).toEqual({ visible: true, texto, peligro });
  });

  test.each<[string, Partial<DatosAlerta>]>([
    ["while busy", { ocupado: true, cerca: true }],
    ["while the player cannot move", { inmovil: true, cerca: true }],
    ["with the lantern off", { luz: false, cerca: true }],
    ["after the win", { ganada: true, escudos: 1 }],
    ["with neither minotaurs nor shields", { bestias: 0, enSuelo: 0 }],
    ["once the hint time is over with nothing near and nothing carried", { ahora: 5000 }],
  ])("hides %s", (_caso, extra) => {
    const l = lineaDeAlerta({ ...base, ...extra });
    expect(l.visible).toBe(false);
    expect(l.peligro).toBe(false);
  });

  test("after the hint time it comes back when a minotaur comes near or a shield is carried", () => {
    expect(lineaDeAlerta({ ...base, ahora: 9000, cerca: true }).visible).toBe(true);
    expect(lineaDeAlerta({ ...base, ahora: 9000, escudos: 1 }).visible).toBe(true);
  });

  test("shields carried keep it up on a board without minotaurs", () => {
    expect(lineaDeAlerta({ ...base, bestias: 0, enSuelo: 0, escudos: 1, ahora: 9000 })).toEqual({
      visible: true,
      texto: "Escudos · 1",
      peligro: false,
    });
  });
});
