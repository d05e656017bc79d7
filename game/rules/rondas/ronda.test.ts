import { describe, expect, it } from "vitest";
import { Caceria } from "../caceria";
import { caza, corredor, sala } from "../caceria/planos-prueba";
import type { Caza, HeroeCaza } from "../caceria/tipos";

const enMarcha = (parcial: Partial<Caza>) => caza({ iniciada: true, resta: -5, ...parcial });

describe("ronda: when it runs", () => {
  const { t, plano, id } = corredor(12);
  const heroe = { id: 0, pos: id(1, 1) };
  it.each<[string, Partial<Caza>, HeroeCaza[]]>([
    ["before the hunt started", { iniciada: false }, [heroe]],
    ["during a duel", { fase: "duelo" }, [heroe]],
    ["after a loss", { fase: "fin" }, [heroe]],
    ["without minotaurs", { bestias: [] }, [heroe]],
    ["without active heroes", {}, []],
  ])("does nothing %s and leaves the clock alone", (_, parcial, activos) => {
    const c = enMarcha({ bestias: [id(9, 1)], ...parcial });
    const antes = structuredClone(c);
    expect(Caceria.ronda(c, t, plano, activos)).toBeUndefined();
    expect(c).toEqual(antes);
  });
});

describe("ronda: a board or plan it cannot read", () => {
  const { t, plano, id } = corredor(12);
  it.each<[string, unknown, unknown]>([
    ["no plan", t, undefined],
    ["the plan as one text", t, plano.join("\n")],
    ["no board", null, plano],
  ])("with %s leaves minotaurs and shields where they are", (_, tablero, plan) => {
    const c = enMarcha({ bestias: [id(9, 1)], espadas: [id(5, 1)] });
    const antes = structuredClone(c);
    expect(Caceria.ronda(c, tablero as typeof t, plan as typeof plano, [{ id: 0, pos: id(1, 1) }])).toBeUndefined();
    expect(c).toEqual(antes);
  });
});

describe("ronda: the clock", () => {
  // A hero at the west end of a long corridor and one minotaur k steps east of him:
  // the chaser steps once toward him, then the clock is set from the new distance.
  const { t, plano, id } = corredor(60);
  it.each([
    [41, 330, false],
    [40, 330, false],
    [39, 480, false],
    [16, 480, false],
    [15, 625, false],
    [9, 625, false],
    [8, 625, true],
  ])("a minotaur %i steps away gives the next round in %i ms, near: %s", (k, resta, cerca) => {
    const c = enMarcha({ bestias: [id(1 + k, 1)] });
    const planes = Caceria.ronda(c, t, plano, [{ id: 0, pos: id(1, 1) }]);
    expect(planes).toMatchObject([{ i: 0, rol: "perseguir", heroe: 0, meta: id(1, 1), anterior: id(1 + k, 1) }]);
    expect(c.bestias).toEqual([id(k, 1)]);
    expect([c.resta, c.cerca]).toEqual([resta, cerca]);
  });
});

describe("ronda: moving", () => {
  it("moves every minotaur one step in order, the chaser first", () => {
    const { t, plano, id } = corredor(20);
    const c = enMarcha({ bestias: [id(6, 1), id(15, 1)] });
    const planes = Caceria.ronda(c, t, plano, [{ id: 0, pos: id(1, 1) }])!;
    expect(planes.map((p) => [p.i, p.rol])).toEqual([
      [0, "perseguir"],
      [1, "rondar"],
    ]);
    expect(c.bestias).toEqual([id(5, 1), id(14, 1)]);
    expect([c.resta, c.cerca]).toEqual([625, true]);
  });

  it.each([
    [
      "a shield sends the minotaur back and the later ones stay",
      1,
      {},
      [1, 10],
      { fase: "laberinto", armado: 0, bloqueos: 1, resta: 2200, cerca: true },
    ],
    ["without a shield the game ends", 0, {}, [1, 10], { fase: "fin", rival: 0, resta: 0 }],
    ["a hero with duels on starts a duel", 0, { pelea: true }, [1, 10], { fase: "duelo", enfrentado: 0, numero: 1, resta: 0 }],
  ])("hands a catch over to contacto: %s", (_, armado, extra, columnas, esperado) => {
    const { t, plano, id } = corredor(12);
    const c = enMarcha({ bestias: [id(2, 1), id(10, 1)], armado });
    const heroe = { id: 0, pos: id(1, 1), ...extra };
    const planes = Caceria.ronda(c, t, plano, [heroe])!;
    expect(planes).toHaveLength(2);
    expect(c).toMatchObject(esperado);
    const vuelta = esperado.fase === "laberinto" ? 2 : columnas[0]!;
    expect(c.bestias).toEqual([id(vuelta, 1), id(columnas[1]!, 1)]);
    if (esperado.fase === "duelo") expect(c.retirada).toBe(id(2, 1));
  });
});

describe("ronda: roles", () => {
  // Open room: walking distance is the grid distance.
  const { t, plano, id } = sala(15, 15);
  const tablero = { ...t, altares: [id(1, 15), id(15, 1), id(15, 15)] };
  const bestias = [id(8, 8), id(1, 5), id(12, 3), id(5, 12), id(13, 13)];
  const roles = (mascara: number | undefined, heroes: HeroeCaza[], cuantas = bestias.length, tb = tablero) => {
    const c = enMarcha({ bestias: bestias.slice(0, cuantas) });
    return Caceria.ronda(c, tb, plano, heroes, mascara)!.map((p) => [p.i, p.rol, p.heroe]);
  };
  const solo = [{ id: 0, pos: id(1, 1) }];

  it("gives one hero the nearest minotaur as chaser, guards half the rest at most, and the others prowl", () => {
    // Minotaur 1 is 4 steps from the hero. Four are left, so two guards: altar (15, 1) costs
    // 14 + 0.65·5 for minotaur 2, then altar (1, 15) costs 14 + 0.65·7 for minotaur 3.
    expect(roles(0, solo)).toEqual([
      [1, "perseguir", 0],
      [2, "vigilar", 0],
      [3, "vigilar", 0],
      [0, "rondar", 0],
      [4, "rondar", 0],
    ]);
  });

  it.each([
    ["only one altar unlit", 0b011, 1],
    ["every altar lit", 0b111, 0],
    ["no mask given, the start altar counts as lit", undefined, 2],
  ])("never guards more altars than are unlit: %s", (_, mascara, guardias) => {
    const tb = { ...tablero, altares: [id(1, 1), id(15, 1), id(15, 15)], salida: id(1, 1) };
    const lista = roles(mascara, [{ id: 0, pos: id(3, 1) }], bestias.length, tb);
    expect(lista.filter(([, rol]) => rol === "vigilar")).toHaveLength(guardias);
    expect(lista.filter(([, rol]) => rol === "perseguir")).toHaveLength(1);
  });

  it("sends a chaser to each hero far from the others, one to a group", () => {
    const lejos = [
      { id: 1, pos: id(1, 1) },
      { id: 2, pos: id(15, 15) },
    ];
    // Minotaur 1 is nearest to hero 1; of the rest, minotaur 0 (14 steps) beats minotaur 2 (15) for hero 2.
    expect(roles(0b111, lejos, 3).filter(([, rol]) => rol === "perseguir")).toEqual([
      [1, "perseguir", 1],
      [0, "perseguir", 2],
    ]);
    const juntos = [
      { id: 1, pos: id(1, 1) },
      { id: 2, pos: id(4, 3) },
    ];
    const grupo = roles(0b111, juntos, 3);
    expect(grupo.filter(([, rol]) => rol === "perseguir")).toEqual([[1, "perseguir", 1]]);
    expect(
      grupo
        .filter(([, rol]) => rol === "rondar")
        .map(([, , h]) => h)
        .sort(),
    ).toEqual([1, 2]);
  });

  it("lets a guard take the altar where the hero's distance and its own add up to least", () => {
    // Altar (3, 1) is 2 steps from the hero and 24 cells from the spare minotaur: 2 + 0.65·24 = 17.6;
    // altar (15, 15) is 28 steps from the hero and 2 cells from it: 28 + 0.65·2 = 29.3.
    const tb = { ...t, altares: [id(3, 1), id(15, 15)] };
    const c = enMarcha({ bestias: [id(1, 5), id(14, 14)] });
    const planes = Caceria.ronda(c, tb, plano, solo, 0)!;
    expect(planes[1]).toMatchObject({ i: 1, rol: "vigilar", ancla: id(3, 1) });
  });
});

describe("ronda: memory between rounds", () => {
  const { t, plano, id } = corredor(40);

  it("keeps last round's chaser when it is at most 2 steps farther than another", () => {
    const heroe = [{ id: 0, pos: id(15, 1) }];
    const c = enMarcha({ bestias: [id(23, 1), id(6, 1)] });
    expect(Caceria.ronda(c, t, plano, heroe)![0]).toMatchObject({ i: 0, rol: "perseguir" });
    c.bestias = [id(25, 1), id(6, 1)];
    expect(Caceria.ronda(c, t, plano, heroe)![0]).toMatchObject({ i: 0, rol: "perseguir" });
    const fresco = enMarcha({ bestias: [id(25, 1), id(6, 1)] });
    expect(Caceria.ronda(fresco, t, plano, heroe)![0]).toMatchObject({ i: 1, rol: "perseguir" });
  });

  it("lets a chaser 7 to 15 steps from a moving hero prowl in 4 of every 17 rounds", () => {
    const c = enMarcha({ bestias: [] });
    const vistos: string[] = [];
    for (let turno = 1; turno <= 20; turno++) {
      c.bestias = [id(32, 1)];
      const planes = Caceria.ronda(c, t, plano, [{ id: 0, pos: id(20 + (turno % 2), 1) }])!;
      vistos.push(planes[0]!.rol);
    }
    const rondas = vistos.flatMap((rol, k) => (rol === "rondar" ? [k + 1] : []));
    expect(rondas).toEqual([13, 14, 15, 16]);
  });

  it("forgets the plans after an encounter is closed", () => {
    const heroe = [{ id: 0, pos: id(15, 1) }];
    const c = enMarcha({ bestias: [id(23, 1), id(6, 1)] });
    Caceria.ronda(c, t, plano, heroe);
    c.fase = "salvado";
    c.enfrentado = 0;
    Caceria.continuar(c);
    c.bestias = [id(25, 1), id(6, 1)];
    expect(Caceria.ronda(c, t, plano, heroe)![0]).toMatchObject({ i: 1, rol: "perseguir" });
  });
});

describe("ronda: the planning state", () => {
  it("survives a plan handed over again as an equal copy, and is rebuilt for another plan", () => {
    const { t, plano, id } = corredor(40);
    const heroe = [{ id: 0, pos: id(15, 1) }];
    const c = enMarcha({ bestias: [id(23, 1), id(6, 1)] });
    Caceria.ronda(c, t, plano, heroe);
    c.bestias = [id(25, 1), id(6, 1)];
    // Last round's chaser keeps the hero only through the remembered plan.
    expect(Caceria.ronda(c, t, [...plano], heroe)![0]).toMatchObject({ i: 0, rol: "perseguir" });
    const otro = [plano[0]!, plano[1]!.slice(0, 40) + "##", plano[2]!];
    c.bestias = [id(25, 1), id(6, 1)];
    Caceria.ronda(c, t, plano, heroe);
    c.bestias = [id(25, 1), id(6, 1)];
    expect(Caceria.ronda(c, t, otro, heroe)![0]).toMatchObject({ i: 1, rol: "perseguir" });
  });
});
