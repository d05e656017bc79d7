import { describe, expect, it } from "vitest";
import { distancia } from "../calculo";
import type { DueloCnosos } from "../../cnosos";
import { T, apartados, ataqueEn, avanzar, enLucha, minotauroQuieto, primero, tipos } from "./apoyo";

describe("the first approach", () => {
  it("stalks 55 steps, keeps its distance, then roars into a charge after one draw", () => {
    const d = enLucha(1);
    let menor = Infinity;
    const antes = avanzar(d, 54, () => {
      menor = Math.min(menor, distancia(d.h, d.b));
      return 0;
    });
    expect(antes).toEqual([]);
    expect(d.semilla).toBe(1);
    // Once nearer than 3.15 it stops closing in (the last approach step may
    // cross the line by one stride of 0.034).
    expect(menor).toBeGreaterThan(3.15 - 0.034);
    expect(distancia(d.h, d.b)).toBeLessThan(3.2);

    expect(tipos(avanzar(d, 1))).toEqual(["rugido"]);
    expect(d.b.accion).toBe("cuernos");
    expect(d.orden).toBe(1);
    // The generator's first state from seed 1.
    expect(d.semilla).toBe(1015568748);
  });
});

describe("the minotaur's attacks against the hero", () => {
  it("a roll in its first 12 steps dodges perfectly, slows the minotaur and opens the counter", () => {
    for (const [adelanto, justo] of [
      [0, true],
      [11, true],
      [12, false],
    ] as const) {
      // Back against the edge, so the roll cannot carry the hero out of reach.
      const d = enLucha(1, (d) => ataqueEn(d, "sismo", adelanto + 1, -3.55, -1.75));
      const sucesos = avanzar(d, adelanto + 1, (i) => (i === 1 ? T.rodar : 0));
      expect(tipos(sucesos).includes("justo")).toBe(justo);
      expect(d.vida).toBe(100);
      if (!justo) continue;
      expect(d.lento).toBe(23);
      expect(d.h.replica).toBe(43);
    }
  });

  it("after a perfect dodge the minotaur acts only on every third step, and any attack key counters", () => {
    const d = enLucha(1, (d) => ataqueEn(d, "hacha", 1, -3.55, -1.75));
    expect(tipos(avanzar(d, 1, T.rodar))).toContain("justo");
    // lento is 24 when the dodge lands and is spent by that same step's
    // count-down, so the 23 steps after it are slowed.
    const actua: boolean[] = [];
    const tercios: boolean[] = [];
    for (let i = 0; i < 26; i++) {
      const f = d.b.f;
      avanzar(d, 1);
      actua.push(d.b.f !== f);
      tercios.push(d.t % 3 === 0);
    }
    expect(actua.slice(0, 23)).toEqual(tercios.slice(0, 23));
    expect(actua.slice(23)).toEqual([true, true, true]);
    // The roll is over (25 steps); the counter window still runs.
    expect(d.h.accion).toBe("");
    expect(d.h.replica).toBeGreaterThan(0);
    expect(tipos(avanzar(d, 1, T.fuerte))).toEqual(["filo"]);
    expect(d.h.accion).toBe("contra");
  });

  it("a fresh guard within 12 steps parries; later it only blocks", () => {
    for (const [adelanto, tipo] of [
      [0, "desvio"],
      [11, "desvio"],
      [12, "bloqueo"],
      [40, "bloqueo"],
    ] as const) {
      const d = enLucha(1, (d) => ataqueEn(d, "hacha", adelanto + 1));
      const sucesos = avanzar(d, adelanto + 1, T.guardia);
      expect(tipos(sucesos)).toEqual(["aire", tipo]);
      expect(d.vida).toBe(100);
      if (tipo === "desvio") {
        expect(d.parar).toBe(8);
        expect(d.h.replica).toBe(59);
        expect(d.b.accion).toBe("aturdido");
        expect(d.b.largo).toBe(53);
        expect(d.romper).toBe(52);
      } else {
        expect(d.parar).toBe(3);
        expect(d.energia).toBe(100 - 27);
        expect(d.h.recarga).toBe(36);
      }
    }
  });

  it("a parry that fills the break gauge opens the guard for 110 steps", () => {
    const d = enLucha(1, (d) => {
      ataqueEn(d, "barrido", 1);
      d.romper = 60;
    });
    expect(tipos(avanzar(d, 1, T.guardia))).toEqual(["aire", "desvio", "fractura"]);
    expect(d.b.accion).toBe("abierto");
    expect(d.b.largo).toBe(110);
    expect(d.romper).toBe(0);
  });

  it("a guard without the stamina to block breaks: full damage, no stamina, the long stagger", () => {
    const d = enLucha(1, (d) => {
      ataqueEn(d, "hacha", 20);
      d.energia = 26;
    });
    const sucesos = avanzar(d, 20, T.guardia);
    expect(tipos(sucesos)).toEqual(["aire", "quiebre"]);
    expect(sucesos[1].n).toBe(15);
    expect(d.vida).toBe(85);
    expect(d.energia).toBe(0);
    expect(d.h.accion).toBe("rota");
    expect(d.h.largo).toBe(45);
  });

  it("an unguarded hero is hit and knocked back", () => {
    const d = enLucha(1, (d) => ataqueEn(d, "hacha", 3));
    const x = d.h.x;
    const sucesos = avanzar(d, 3);
    expect(tipos(sucesos)).toEqual(["aire", "impacto"]);
    expect(d.h.accion).toBe("herida");
    expect(d.parar).toBe(6);
    avanzar(d, 8);
    expect(d.h.x).toBeLessThan(x);
  });

  it.each(["sismo", "salto"] as const)("%s goes through a fresh guard", (X) => {
    const d = enLucha(1, (d) => ataqueEn(d, X, 1));
    const sucesos = avanzar(d, 1, T.guardia);
    expect(tipos(sucesos)).toEqual(["temblor", "impacto"]);
    expect(d.vida).toBe(100 - (X === "sismo" ? 26 : 28));
  });

  it.each(["sismo", "vuelta"] as const)("%s misses a hero high in the air", (X) => {
    const d = enLucha(1, (d) => ataqueEn(d, X, 10));
    const sucesos = avanzar(d, 10, (i) => (i === 1 ? T.salto : 0));
    expect(d.h.y).toBeGreaterThan(0.35);
    expect(tipos(sucesos)).toContain("salto");
    expect(d.vida).toBe(100);
    expect(d.furia).toBe(12);
    // Spent: the rest of its active steps do nothing.
    avanzar(d, 15);
    expect(d.vida).toBe(100);
  });

  it("the horns stop against the arena's edge and stun the minotaur", () => {
    const d = enLucha(1, (d) => {
      ataqueEn(d, "cuernos", 1, -1, 2.8);
      // Aimed away from the hero, straight at the wall.
      d.b.a = Math.PI / 2;
    });
    let sucesos = avanzar(d, 1);
    while (d.b.accion === "cuernos") sucesos = sucesos.concat(avanzar(d, 1));
    expect(tipos(sucesos)).toEqual(["aire", "muro"]);
    // It never reached the hero: the longer stun.
    expect(d.b.accion).toBe("aturdido");
    expect(d.b.largo).toBe(68);
    expect(d.parar).toBe(4);
  });
});

describe("the minotaur's phases", () => {
  it("falls into fury at 250, and hits during the fury posture do not break its guard", () => {
    const d = enLucha(1, (d) => {
      Object.assign(d.h, { x: -0.6, z: 0 });
      minotauroQuieto(d, 0.95, 0);
      d.vigor = 265;
    });
    const sucesos = avanzar(d, 8, (i) => (i === 1 ? T.corte : 0));
    // 15 × 1.5 on a stunned minotaur = 22.5, rounded up.
    expect(primero(sucesos, "critico")!.n).toBe(23);
    expect(tipos(sucesos)).toContain("ira");
    expect(d.furioso).toBe(true);
    expect(d.b.accion).toBe("furia");
    expect(d.b.largo).toBe(69);

    avanzar(d, 30);
    expect(d.b.accion).toBe("furia");
    const golpes = avanzar(d, 12, (i) => (i === 1 ? T.corte : 0));
    // The second cut of the chain ("reves", 18) with a streak of one: 18 × 1.04.
    expect(primero(golpes, "acierto")!.n).toBe(19);
    expect(d.racha).toBe(2);
    expect(d.romper).toBe(0);
  });

  it("the thunder always lands for 87 and opens the guard for 66 steps", () => {
    const d = enLucha(1, (d) => {
      apartados(d);
      d.b.accion = "acecho";
      d.orden = 1;
      d.furia = 100;
    });
    const sucesos = avanzar(d, 40, (i) => (i === 1 ? T.rayo : 0));
    expect(tipos(sucesos).slice(0, 3)).toEqual(["llamada", "relampago", "fractura"]);
    expect(primero(sucesos, "relampago")!.paso).toBe(28);
    expect(primero(sucesos, "relampago")!.n).toBe(87);
    expect(d.vigor).toBe(500 - 87);
    expect(d.b.accion).toBe("abierto");
    expect(d.b.largo).toBe(66);
  });

  it("the thunder on a stunned minotaur is critical and leaves it stunned", () => {
    const d = enLucha(1, (d) => {
      apartados(d);
      d.furia = 100;
    });
    const sucesos = avanzar(d, 30, (i) => (i === 1 ? T.rayo : 0));
    // 87 × 1.5 = 130.5: an exact half goes up.
    expect(primero(sucesos, "relampago")!.n).toBe(131);
    expect(tipos(sucesos)).not.toContain("fractura");
    expect(d.b.accion).toBe("aturdido");
  });

  it("a heavy release on a stalking minotaur stuns it", () => {
    const d = enLucha(1, (d) => {
      Object.assign(d.h, { x: -0.9, z: 0 });
      // Before its first attack it waits, so it is still stalking when hit.
      Object.assign(d.b, { x: 0.9, z: 0, f: 0, largo: 100000 });
    });
    const sucesos = avanzar(d, 60, (i) => (i <= 30 ? T.fuerte : 0));
    expect(primero(sucesos, "acierto")!.n).toBe(67);
    expect(d.b.accion).toBe("aturdido");
  });
});

describe("the end of a duel", () => {
  it.each([
    { nombre: "the minotaur falls", vida: 100, vigor: 10, golpe: true, evento: "triunfo", modo: "victoria" },
    { nombre: "the hero falls", vida: 15, vigor: 500, golpe: false, evento: "derrota", modo: "derrota" },
    { nombre: "both at zero", vida: 0, vigor: 0, golpe: false, evento: "derrota", modo: "derrota" },
  ])("$nombre: 79 still steps after the knock-out, then $modo", ({ vida, vigor, golpe, evento, modo }) => {
    const d = enLucha(1, (d) => {
      if (golpe) {
        Object.assign(d.h, { x: -0.6, z: 0 });
        minotauroQuieto(d, 0.95, 0);
      } else if (vigor > 0) {
        ataqueEn(d, "hacha", 1);
      }
      d.vida = vida;
      d.vigor = vigor;
    });
    const sucesos = avanzar(d, 30, (i) => (golpe && i === 1 ? T.corte : 0));
    const final = primero(sucesos, evento as "triunfo" | "derrota")!;
    expect(final).toBeDefined();
    const tras = 30 - final.paso;
    expect(d.fin).toBe(1 + tras);
    const quieto = JSON.stringify({ ...d, t: 0, fin: 0 });
    avanzar(d, 78 - tras, T.der | T.corte);
    expect(d.modo).toBe("lucha");
    expect(JSON.stringify({ ...d, t: 0, fin: 0 })).toBe(quieto);
    avanzar(d, 1);
    expect(d.modo).toBe(modo);
    expect(d.fin).toBe(80);
    const t = d.t;
    avanzar(d, 5);
    expect(d.t).toBe(t);
  });
});

describe("between the fighters", () => {
  // Hero at (−0.5, 0), minotaur at (0.5, 0) unless told: 1.0 apart, under the
  // 1.54 they keep, so the hero is pushed 0.75 and the minotaur 0.25 of the gap.
  it.each([
    { caso: "an idle hero and a stunned minotaur are pushed apart", bx: 0.5 + 0.54 * 0.25, primero: 0 },
    { caso: "a rolling hero passes through", bx: 0.5, primero: T.rodar },
    {
      caso: "a hero in the air passes over",
      bx: 0.5,
      primero: 0,
      preparar: (d: DueloCnosos) => (d.h.aire = 20),
    },
    {
      caso: "a leaping minotaur is not pushed",
      bx: 0.5,
      primero: 0,
      preparar: (d: DueloCnosos) =>
        Object.assign(d.b, { accion: "salto", f: 0, largo: 121, inicio: 61, activo: 11, golpe: false, tx: -0.5, tz: 0, ox: 0.5, oz: 0 }),
    },
    {
      // Charging horns keep only 1.18: 1.3 apart, then 0.207 further away.
      caso: "charging horns come closer before they push",
      bx: 0.65 + 0.207,
      primero: 0,
      preparar: (d: DueloCnosos) => {
        d.h.x = -0.65;
        Object.assign(d.b, {
          x: 0.65,
          a: Math.PI / 2,
          accion: "cuernos",
          f: 57,
          largo: 136,
          inicio: 57,
          activo: 28,
          golpe: false,
          tx: 0,
          tz: 0,
          ox: 0,
          oz: 0,
        });
      },
    },
  ])("$caso", ({ bx, primero, preparar }) => {
    const d = enLucha(1, (d) => {
      Object.assign(d.h, { x: -0.5, z: 0 });
      minotauroQuieto(d, 0.5, 0);
      d.orden = 1;
      preparar?.(d);
    });
    avanzar(d, 1, primero);
    expect(d.b.x).toBeCloseTo(bx, 6);
    expect(d.b.z).toBe(0);
  });

  it("a hit-stop freezes the fight and keeps the presses made in it for the next step", () => {
    const d = enLucha(1, (d) => ataqueEn(d, "hacha", 1));
    expect(tipos(avanzar(d, 1, T.guardia))).toContain("desvio");
    expect(d.parar).toBe(8);
    const quieto = JSON.stringify({ h: d.h, b: d.b, energia: d.energia });
    // A tap of the cut in the second hit-stop step, then walking keys held.
    const durante = avanzar(d, 8, (i) => (i === 2 ? T.corte : T.der));
    expect(durante).toEqual([]);
    expect(d.t).toBe(9);
    expect(d.parar).toBe(0);
    expect(d.espera).toBe(T.corte | T.der);
    expect(JSON.stringify({ h: d.h, b: d.b, energia: d.energia })).toBe(quieto);
    // The parry left the counter window open: the kept press counters at once.
    expect(tipos(avanzar(d, 1))).toEqual(["filo"]);
    expect(d.h.accion).toBe("contra");
    expect(d.espera).toBe(0);
  });
});
