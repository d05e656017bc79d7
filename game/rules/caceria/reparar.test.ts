import { describe, expect, it } from "vitest";
import { Cnosos } from "../cnosos";
import { Caceria, crearCaceria } from "../caceria";
import { caza, corredor } from "./planos-prueba";
import type { Caza } from "./tipos";

const { t, plano, id } = corredor(10);

describe("reanudar", () => {
  it("fills the fields an older or damaged record lacks", () => {
    const c = { espadas: [id(3, 1)], bestias: [id(8, 1)], armado: 1, fase: "laberinto", iniciada: true } as unknown as Caza;
    Caceria.reanudar(c, id(1, 1));
    expect(c).toEqual({
      espadas: [id(3, 1)],
      bestias: [id(8, 1)],
      armado: 1,
      bloqueos: 0,
      fase: "laberinto",
      iniciada: true,
      cerca: false,
      resta: 3800,
      rival: null,
      duelo: null,
      ganada: false,
    });
  });

  it.each<[string, Record<string, unknown>, Partial<Caza>]>([
    ["an unknown phase", { fase: "pausa" }, { fase: "laberinto" }],
    ["negative or broken counts", { armado: -2, bloqueos: "3" }, { armado: 0, bloqueos: 0 }],
    ["a clock that is not a number", { resta: "pronto", iniciada: true }, { resta: 3800 }],
    ["lists that are not lists", { espadas: 4, bestias: null }, { espadas: [], bestias: [], resta: 0 }],
    ["a rival that is not a player", { rival: "yo" }, { rival: null }],
  ])("gives usable values for %s", (_, roto, esperado) => {
    const c = { ...caza({ bestias: [id(8, 1)] }), resta: 0, ...roto } as unknown as Caza;
    Caceria.reanudar(c, id(1, 1));
    expect(c).toMatchObject(esperado);
  });

  it("drops shields, minotaurs and the retreat point that are not points of the plan", () => {
    const c = caza({ espadas: [id(3, 1), 0, 2.5], bestias: [id(9, 1), 999, id(4, 0)], retirada: -3, fase: "salvado", enfrentado: 0 });
    Caceria.reanudar(c, id(1, 1), t, plano);
    expect(c.espadas).toEqual([id(3, 1)]);
    expect(c.bestias).toEqual([id(9, 1)]);
    expect("retirada" in c).toBe(false);
  });

  it("closes a won turn-based duel", () => {
    const c = caza({ fase: "victoria", bestias: [id(5, 1), id(9, 1)], enfrentado: 0, armado: 2, duelo: { vida: 2, vigor: 0, modo: "caida" } });
    Caceria.reanudar(c, id(5, 1));
    expect(c).toMatchObject({ fase: "laberinto", bestias: [id(9, 1)], armado: 1, duelo: null, resta: 3500 });
  });

  it.each([
    ["with a shield, which saves the hero", 1, { fase: "laberinto", armado: 0, bloqueos: 1, resta: 2200 }],
    ["without a shield, which loses the game", 0, { fase: "fin", rival: 0, resta: 0 }],
  ])("decides an unfinished turn-based duel by the classic rule %s", (_, armado, esperado) => {
    const duelo = { vida: 2, vigor: 4, turno: 3, modo: "carga", duracion: 800, esquivo: false };
    const c = caza({ fase: "duelo", iniciada: true, bestias: [id(5, 1)], enfrentado: 0, rival: 0, armado, duelo });
    Caceria.reanudar(c, id(5, 1));
    expect(c).toMatchObject({ ...esperado, duelo: null, bestias: [id(5, 1)] });
  });

  it("keeps a fixed-step duel, which resumes where it was saved", () => {
    const duelo = Cnosos.nueva(77);
    const c = caza({ fase: "duelo", iniciada: true, bestias: [id(5, 1)], enfrentado: 0, rival: 0, armado: 1, duelo });
    Caceria.reanudar(c, id(5, 1));
    expect(c).toMatchObject({ fase: "duelo", armado: 1, duelo });
  });

  it("with turn-based duels on keeps a saved turn-based duel too", () => {
    const duelo = { vida: 2, vigor: 4, turno: 3, modo: "carga", duracion: 800, esquivo: false };
    const c = caza({ fase: "duelo", iniciada: true, bestias: [id(5, 1)], enfrentado: 0, rival: 0, armado: 1, duelo });
    crearCaceria(true).reanudar(c, id(5, 1));
    expect(c).toMatchObject({ fase: "duelo", duelo });
  });

  it("settles a duel phase whose duel record is missing or broken instead of leaving the hero in the dialog", () => {
    for (const duelo of [null, { cn: 1, modo: "??" }]) {
      const c = caza({ fase: "duelo", iniciada: true, bestias: [id(5, 1)], rival: 0, duelo });
      Caceria.reanudar(c, id(5, 1));
      expect(c).toMatchObject({ fase: "fin", duelo: null });
    }
  });
});
