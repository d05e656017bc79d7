// Zeus's powers on the record: where a dragged shield may land, and what a bolt does.
import { describe, expect, it } from "vitest";
import { Caceria } from "../caceria";
import { caza, deFilas } from "./planos-prueba";

// Row 1: a corridor of seven points; (4,2) is a dead end below its middle.
const { t, plano, id } = deFilas(["#########", "#.......#", "####.####", "#########"], {
  salida: 1 * 9 + 1,
  centro: 1 * 9 + 7,
  altares: [1 * 9 + 1, 2 * 9 + 4],
});

describe("puntoLibre y moverEscudo", () => {
  const heroe = id(5, 1);
  const casos: [string, number, boolean][] = [
    ["pasillo libre", id(3, 1), true],
    ["muro", id(0, 1), false],
    ["fuera del tablero", 999, false],
    ["no entero", id(3, 1) + 0.5, false],
    ["centro", t.centro, false],
    ["salida", t.salida, false],
    ["altar", id(4, 2), false],
    ["otro escudo", id(6, 1), false],
    ["el mismo escudo", id(2, 1), false],
    ["minotauro", id(4, 1), false],
    ["héroe vivo", heroe, false],
  ];
  it.each(casos)("%s", (_, a, aceptado) => {
    const c = caza({ espadas: [id(2, 1), id(6, 1)], bestias: [id(4, 1)] });
    expect(Caceria.puntoLibre(c, t, plano, a, [heroe])).toBe(aceptado);
    expect(Caceria.moverEscudo(c, t, plano, id(2, 1), a, [heroe])).toBe(aceptado);
    // The moved shield keeps its place in the list; a refused move leaves the list alone.
    expect(c.espadas).toEqual([aceptado ? a : id(2, 1), id(6, 1)]);
  });

  it("solo mueve un escudo que está en el suelo, y solo en el laberinto", () => {
    const c = caza({ espadas: [id(2, 1)] });
    expect(Caceria.moverEscudo(c, t, plano, id(3, 1), id(5, 1), [])).toBe(false);
    for (const fase of ["duelo", "fin", "ganada"] as const) {
      const d = caza({ espadas: [id(2, 1)], fase, ganada: fase === "ganada" });
      expect(Caceria.moverEscudo(d, t, plano, id(2, 1), id(5, 1), [])).toBe(false);
      expect(d.espadas).toEqual([id(2, 1)]);
    }
  });
});

describe("rayo", () => {
  it("gasta un escudo propio del héroe, no el de otro", () => {
    const c = caza({ armado: 3, reservas: { 0: 1, 1: 2 } });
    expect(Caceria.rayo(c, 0, 1)).toBe("escudo");
    expect(c.reservas).toEqual({ 0: 0, 1: 2 });
    expect(c).toMatchObject({ armado: 2, bloqueos: 1, protegido: 0, fase: "laberinto" });
    // Without shields of his own he falls, though his friend still carries two.
    expect(Caceria.rayo(c, 0, 1)).toBe("caida");
    expect(c).toMatchObject({ armado: 2, bloqueos: 1, fase: "laberinto" });
  });

  it("el último héroe vivo que cae pierde la partida por el rayo", () => {
    const c = caza({ armado: 0, reservas: [0, 0], resta: 480, iniciada: true });
    expect(Caceria.rayo(c, 1, 0)).toBe("fin");
    expect(c).toMatchObject({ fase: "fin", rival: 1, resta: 0, causa: "rayo" });
  });

  it.each(["duelo", "victoria", "salvado", "fin"] as const)("no hace nada en la fase %s", (fase) => {
    const c = caza({ fase, armado: 1, reservas: [1] });
    expect(Caceria.rayo(c, 0, 0)).toBeNull();
    expect(c).toMatchObject({ fase, armado: 1, reservas: [1] });
  });

  it("no hace nada tras la victoria", () => {
    const c = caza({ ganada: true, armado: 0, reservas: [0] });
    expect(Caceria.rayo(c, 0, 0)).toBeNull();
    expect(c.fase).toBe("laberinto");
  });
});
