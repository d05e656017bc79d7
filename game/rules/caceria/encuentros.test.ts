import { describe, expect, it } from "vitest";
import { Cnosos } from "../cnosos";
import { Caceria, crearCaceria } from "../caceria";
import { caza } from "./planos-prueba";

const heroe = (pos: number, extra: { id?: number; pelea?: boolean } = {}) => ({ id: 0, pos, ...extra });

describe("contacto", () => {
  it("starts the hunt on the first step and reports the change once", () => {
    const c = caza({ bestias: [50] });
    expect(Caceria.contacto(c, heroe(10), 11)).toBe(true);
    expect(c.iniciada).toBe(true);
    expect(Caceria.contacto(c, heroe(11), 10)).toBe(false);
  });

  it("picks up a shield for the hero who steps on it, also into his own reserve", () => {
    const c = caza({ iniciada: true, espadas: [12, 20], reservas: { 2: 1 } });
    expect(Caceria.contacto(c, heroe(20, { id: 2 }), 19)).toBe(true);
    expect(c).toMatchObject({ espadas: [12], armado: 1, portador: 2, reservas: { 2: 2 } });
  });

  it("spends a shield with duels off and pushes the minotaur back where the hero came from", () => {
    const c = caza({ iniciada: true, bestias: [40, 30], armado: 1 });
    expect(Caceria.contacto(c, heroe(30), 31)).toBe(true);
    expect(c).toMatchObject({
      bestias: [40, 31],
      armado: 0,
      bloqueos: 1,
      protegido: 0,
      fase: "laberinto",
      resta: 2200,
      cerca: true,
      rival: null,
      duelo: null,
    });
  });

  it("leaves the minotaur in place when another one stands where the hero came from", () => {
    const c = caza({ iniciada: true, bestias: [31, 30], armado: 1 });
    Caceria.contacto(c, heroe(30), 31);
    expect(c.bestias).toEqual([31, 30]);
    expect(c.fase).toBe("laberinto");
  });

  it("ends the game when the hero meets a minotaur without a shield", () => {
    const c = caza({ iniciada: true, bestias: [30], resta: 480 });
    expect(Caceria.contacto(c, heroe(30, { id: 3 }), 31)).toBe(true);
    expect(c).toMatchObject({ fase: "fin", rival: 3, resta: 0, bloqueos: 0, bestias: [30] });
  });

  it("takes a shield lying under a minotaur and spends it at once", () => {
    const c = caza({ iniciada: true, bestias: [30], espadas: [30] });
    Caceria.contacto(c, heroe(30), 29);
    expect(c).toMatchObject({ espadas: [], armado: 0, bloqueos: 1, fase: "laberinto", bestias: [29] });
  });

  it("opens a fixed-step duel for a hero with duels on, seeded by the duel count, minotaur and point", () => {
    const c = caza({ iniciada: true, bestias: [7, 100], armado: 0 });
    expect(Caceria.contacto(c, heroe(100, { pelea: true }), 101)).toBe(true);
    expect(c).toMatchObject({ fase: "duelo", enfrentado: 1, retirada: 101, rival: 0, numero: 1, resta: 0 });
    // 1·228017 + 1·547 + 100·477
    expect(c.duelo).toEqual(Cnosos.nueva(276264));
    expect(c.duelo).not.toEqual(Cnosos.nueva(276265));

    const otra = caza({ iniciada: true, bestias: [1, 2, 3, 4, 5, 6000], numero: 19999 });
    Caceria.contacto(otra, heroe(6000, { pelea: true }));
    // 20000·228017 + 5·547 + 6000·477 wraps past 2^32
    expect(otra.duelo).toEqual(Cnosos.nueva(268237439));
    expect(otra.numero).toBe(20000);
    expect("retirada" in otra).toBe(false);
  });

  it("does nothing outside the maze or after the win", () => {
    for (const parcial of [{ fase: "duelo" as const }, { fase: "fin" as const }, { ganada: true }]) {
      const c = caza({ iniciada: true, bestias: [30], espadas: [30], ...parcial });
      const antes = structuredClone(c);
      expect(Caceria.contacto(c, heroe(30), 31)).toBe(false);
      expect(c).toEqual(antes);
    }
  });

  it("with turn-based duels opens one only while shields are carried", () => {
    const reglas = crearCaceria(true);
    const armado = caza({ iniciada: true, bestias: [30], armado: 1 });
    reglas.contacto(armado, heroe(30), 31);
    expect(armado).toMatchObject({ fase: "duelo", enfrentado: 0, rival: 0, armado: 1, resta: 0 });
    expect(armado.duelo).toEqual({ vida: 3, vigor: 5, turno: 0, modo: "listo", duracion: 0, esquivo: false });

    const desarmado = caza({ iniciada: true, bestias: [30] });
    reglas.contacto(desarmado, heroe(30), 31);
    expect(desarmado).toMatchObject({ fase: "fin", rival: 0, duelo: null });
  });
});

describe("resolverDuelo", () => {
  it.each([
    ["victoria", 0, "victoria", 0],
    ["derrota", 1, "salvado", 0],
    ["derrota", 0, "fin", 0],
  ])("a duel ending in %s with %i shields gives %s", (modo, armado, fase, queda) => {
    const c = caza({ fase: "duelo", rival: 0, armado, resta: 99, duelo: { cn: 1, modo } });
    expect(Caceria.resolverDuelo(c)).toBe(true);
    expect(c).toMatchObject({ fase, armado: queda, resta: 0 });
  });

  it("settles the duel that a meeting opened", () => {
    const c = caza({ iniciada: true, bestias: [30], armado: 1 });
    Caceria.contacto(c, heroe(30, { pelea: true }), 31);
    expect(Caceria.resolverDuelo(c)).toBe(false);
    (c.duelo as { modo: string }).modo = "derrota";
    expect(Caceria.resolverDuelo(c)).toBe(true);
    expect(c).toMatchObject({ fase: "salvado", armado: 0, bloqueos: 1 });
    Caceria.continuar(c);
    expect(c).toMatchObject({ fase: "laberinto", bestias: [31], duelo: null });
  });

  it("leaves an unfinished or turn-based duel alone", () => {
    for (const duelo of [{ cn: 1, modo: "lucha" }, { cn: 1, modo: "listo" }, { modo: "victoria" }, null]) {
      const c = caza({ fase: "duelo", rival: 0, armado: 1, resta: 5, duelo });
      expect(Caceria.resolverDuelo(c)).toBe(false);
      expect(c.fase).toBe("duelo");
    }
  });
});

describe("continuar", () => {
  it("removes the beaten minotaur and shifts the later ones down", () => {
    const c = caza({ fase: "victoria", bestias: [5, 6, 7], enfrentado: 1, armado: 2, duelo: { cn: 1, modo: "victoria" }, rival: 0 });
    expect(Caceria.continuar(c)).toBe(true);
    expect(c).toMatchObject({ fase: "laberinto", bestias: [5, 7], armado: 2, resta: 3500, cerca: false, duelo: null, rival: null });
  });

  it("charges a shield for a won turn-based duel and stops the clock when no minotaur is left", () => {
    const c = caza({ fase: "victoria", bestias: [5], enfrentado: 0, armado: 2, duelo: { modo: "caida", vida: 1 } });
    Caceria.continuar(c);
    expect(c).toMatchObject({ bestias: [], armado: 1, resta: 0 });
  });

  it("takes the shield of a won turn-based duel from the rival's own reserve too, so the total stays their sum", () => {
    const c = caza({
      fase: "victoria",
      bestias: [5, 6],
      enfrentado: 0,
      rival: 1,
      armado: 3,
      reservas: { 0: 1, 1: 2 },
      duelo: { modo: "caida", vida: 1 },
    });
    Caceria.continuar(c);
    expect(c).toMatchObject({ armado: 2, reservas: { 0: 1, 1: 1 }, bloqueos: 0 });
    expect(Caceria.escudos(c, 1)).toBe(1);
  });

  it("after a shield saved the hero the minotaur retreats unless the point is taken", () => {
    const libre = caza({ fase: "salvado", bestias: [9, 30], enfrentado: 1, retirada: 31 });
    Caceria.continuar(libre);
    expect(libre).toMatchObject({ fase: "laberinto", bestias: [9, 31], resta: 3000, cerca: true });

    const tomada = caza({ fase: "salvado", bestias: [31, 30], enfrentado: 1, retirada: 31 });
    Caceria.continuar(tomada);
    expect(tomada.bestias).toEqual([31, 30]);
  });

  it("refuses in the maze, during a duel and after a loss", () => {
    for (const fase of ["laberinto", "duelo", "fin"] as const) {
      const c = caza({ fase, bestias: [3], enfrentado: 0 });
      expect(Caceria.continuar(c)).toBe(false);
      expect(c.bestias).toEqual([3]);
    }
  });
});

describe("ganar", () => {
  it("ends the hunt once; afterwards the hero explores and no contact counts", () => {
    const c = caza({ iniciada: true, bestias: [3, 4], espadas: [8], resta: 400, cerca: true });
    expect(Caceria.ganar(c)).toBe(true);
    expect(c).toMatchObject({ fase: "ganada", ganada: true, bestias: [], resta: 0, cerca: false, duelo: null });
    const antes = structuredClone(c);
    expect(Caceria.ganar(c)).toBe(false);
    expect(c).toEqual(antes);
    expect(Caceria.continuar(c)).toBe(true);
    expect(c).toMatchObject({ fase: "laberinto", ganada: true });
    expect(Caceria.contacto(c, heroe(8), 7)).toBe(false);
    expect(c.espadas).toEqual([8]);
  });
});

describe("escudos and descontar", () => {
  it("count and spend the shared shields when there are no reserves", () => {
    const c = caza({ armado: 1 });
    expect(Caceria.escudos(c, 2)).toBe(1);
    expect(Caceria.descontar(c, 2)).toBe(true);
    expect(c).toMatchObject({ armado: 0, bloqueos: 1, protegido: 2 });
    expect(Caceria.descontar(c, 2)).toBe(false);
    expect(c).toMatchObject({ armado: 0, bloqueos: 1 });
  });

  it("count and spend each hero's own shields when the room keeps reserves", () => {
    const c = caza({ armado: 3, reservas: { 0: 0, 1: 3 } });
    expect([0, 1, 2].map((id) => Caceria.escudos(c, id))).toEqual([0, 3, 0]);
    expect(Caceria.descontar(c, 0)).toBe(false);
    expect(Caceria.descontar(c, 1)).toBe(true);
    expect(c).toMatchObject({ armado: 2, bloqueos: 1, protegido: 1, reservas: { 0: 0, 1: 2 } });
  });

  it("never go below zero on damaged counts", () => {
    const c = caza({ armado: 0, reservas: { 0: 2 } });
    expect(Caceria.descontar(c, 0)).toBe(true);
    expect(c.armado).toBe(0);
    const roto = caza({ armado: -4 as number, reservas: [Number.NaN, "3" as unknown as number] });
    expect(Caceria.escudos(roto, 0)).toBe(0);
    expect(Caceria.escudos(roto, 1)).toBe(0);
    expect(Caceria.descontar(roto, 1)).toBe(false);
  });
});

describe("turn-based duel", () => {
  const reglas = crearCaceria(true);
  const enDuelo = () =>
    caza({
      fase: "duelo",
      bestias: [4],
      enfrentado: 0,
      rival: 0,
      armado: 1,
      duelo: { vida: 3, vigor: 5, turno: 0, modo: "listo", duracion: 0, esquivo: false },
    });

  it("is refused by the document's rule set and outside a duel", () => {
    const c = enDuelo();
    expect(Caceria.actuar(c, "empezar")).toBe(false);
    Caceria.avanzar(c);
    expect(c.duelo).toMatchObject({ modo: "listo" });
    const fuera = { ...enDuelo(), fase: "laberinto" as const };
    expect(reglas.actuar(fuera, "empezar")).toBe(false);
  });

  it("runs the modes, speeds up every two rounds and ends in a win", () => {
    const c = enDuelo();
    const d = c.duelo as { modo: string; vida: number; vigor: number; turno: number; duracion: number };
    expect(reglas.actuar(c, "atacar")).toBe(false);
    expect(reglas.actuar(c, "empezar")).toBe(true);
    expect([d.modo, c.resta]).toEqual(["repliegue", 910]);
    const cargas: number[] = [];
    for (let golpes = 0; golpes < 5; golpes++) {
      reglas.avanzar(c); // repliegue → carga
      cargas.push(c.resta);
      expect(reglas.actuar(c, "esquivar")).toBe(true);
      expect(reglas.actuar(c, "esquivar")).toBe(false);
      reglas.avanzar(c); // carga → impacto, dodged
      expect(d.vida).toBe(3);
      reglas.avanzar(c); // impacto → ventaja
      expect(d.modo).toBe("ventaja");
      expect(reglas.actuar(c, "atacar")).toBe(true);
      reglas.avanzar(c); // corte → repliegue or caida
    }
    expect(cargas).toEqual([930, 865, 865, 800, 800]);
    expect([d.vigor, d.modo, c.resta]).toEqual([0, "caida", 1380]);
    reglas.avanzar(c);
    expect(c).toMatchObject({ fase: "victoria", resta: 0 });
  });

  it("loses the hero after three undodged charges", () => {
    const c = enDuelo();
    reglas.actuar(c, "empezar");
    for (let k = 0; k < 3; k++) {
      reglas.avanzar(c); // → carga
      reglas.avanzar(c); // → impacto, hit
      reglas.avanzar(c); // → repliegue, or caida on the last hit
    }
    expect(c.duelo).toMatchObject({ vida: 0, modo: "caida" });
    reglas.avanzar(c);
    expect(c.fase).toBe("fin");
  });
});
