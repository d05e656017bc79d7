import { describe, expect, it } from "vitest";
import { aleatorio } from "./azar";
import { altares, centro, crearTrazado, idDe, mapa, planoJugable, salida, trazado, vanos } from "./clasico";
import { conexo, figura, pisos } from "./prueba-plano";

const MAPA = figura(`
###############################
#.......#.......#.........#...#
#.###.#.#.#####.#.###.###.###.#
#.....#.#.....#...#...#.......#
#.#.###.###.#.###.#.###.###.#.#
#.#.....#...#.........#.....#.#
#.###.###.#.###.#####.###.###.#
#.........#.###.###.....#.....#
###.###.###.###.###.###.###.###
#...#...#.............#...#...#
#.###.###.#####.#####.###.###.#
#.....#...#.###.###.......#...#
###.###.###.###.###.###.###.###
#.......#.......#...#...#.....#
#.###.###.#.#####.###.###.###.#
#.....#.......#.......#...#...#
#.#.###.#####.#.###.###.###.###
#...#...#.....#.....#.........#
###############################`);

const SEMILLA_1 = figura(`
###############################
#.......#.......#.........#...#
#.#####.#.###.#.#####.###.###.#
#.....#.#.....#...#...#.......#
#.#.#.#####.###.#######.###.#.#
#.#.....#...#.........#.....#.#
###.#.#.#.#.###.#############.#
#.........#.###.###.....#.....#
#.#####.#.#.###.###.#.#.#.#.###
#...#...#.............#...#...#
#.###.#########.#####.#.#####.#
#.....#...#.###.###.......#...#
#.#####.#.#.###.###.#.###.#.###
#.......#.......#...#...#.....#
#####.###.#.#.###.#####.#.#####
#.....#.......#.......#...#...#
###.#.###.#.#####.#####.#.#.#.#
#...#...#.....#.....#.........#
###############################`);

const esVano = new Set(vanos.map(({ i, j }) => idDe(i, j)));

describe("classic plan", () => {
  it("is the drawn corridor table plus the opening west of the upper-right altar", () => {
    expect(mapa).toEqual(MAPA);
    expect(trazado[3][26]).toBe("#");
    expect(trazado.map((fila, j) => (j === 3 ? fila.slice(0, 26) + "." + fila.slice(27) : fila))).toEqual(MAPA);
    expect([pisos(mapa), pisos(trazado)]).toEqual([279, 278]);
    expect(conexo(mapa) && conexo(trazado)).toBe(true);
  });

  it("never opens the four chamber corners around the centre", () => {
    for (const [i, j] of [
      [13, 7],
      [17, 7],
      [13, 11],
      [17, 11],
    ])
      expect(mapa[j][i]).toBe("#");
    expect(mapa[9][15]).toBe(".");
  });

  it("places the centre, the altars and the start", () => {
    expect(centro).toBe(294);
    expect(altares).toEqual([468, 96, 120, 492]);
    expect(salida).toBe(468);
    for (const id of [centro, ...altares]) expect(mapa[Math.floor(id / 31)][id % 31]).toBe(".");
  });

  it("planoJugable opens column 26 of row 3 and nothing else", () => {
    const rejilla = Array.from({ length: 19 }, () => new Array<string>(31).fill("#"));
    const filas = planoJugable(rejilla);
    expect(filas[3][26]).toBe(".");
    expect(pisos(filas)).toBe(1);
  });
});

describe("vanos", () => {
  it("lists 92 gaps between pillars, row by row, west to east, 51 of them open", () => {
    expect(vanos).toHaveLength(92);
    expect(vanos.filter(({ i, j }) => trazado[j][i] === ".")).toHaveLength(51);
    const orden = vanos.map(({ i, j }) => j * 100 + i);
    expect(orden).toEqual([...orden].sort((a, b) => a - b));
    for (const { i, j } of vanos) {
      expect(i % 2 === 1 && j % 2 === 0 && j >= 2 && j <= 16).toBe(true);
      expect(Math.abs(i - 15) <= 4 && Math.abs(j - 9) <= 3).toBe(false);
      expect((i === 3 || i === 27) && (j <= 4 || j >= 14)).toBe(false);
    }
  });
});

describe("aleatorio", () => {
  it("advances before returning: the first states of seed 1", () => {
    const azar = aleatorio(1);
    const estados = [1015568748, 1586005467, 2165703038];
    for (const estado of estados) expect(azar()).toBe(estado / 4294967296);
    expect(estados.map((e) => e / 4294967296)).toEqual([expect.closeTo(0.2364555, 7), expect.closeTo(0.3692707, 7), expect.closeTo(0.504242, 7)]);
  });

  it("reduces the seed modulo 2^32 and keeps independent generators apart", () => {
    const a = aleatorio(-1);
    const b = aleatorio(4294967295);
    const c = aleatorio(2 ** 32 + 7);
    const d = aleatorio(7);
    for (let k = 0; k < 1000; k++) {
      const x = a();
      expect(b()).toBe(x);
      expect(c()).toBe(d());
      expect(x >= 0 && x < 1).toBe(true);
    }
  });
});

describe("crearTrazado", () => {
  it("returns the classic plan itself for seed 0, and the known variant for seed 1", () => {
    expect(crearTrazado(0)).toBe(mapa);
    expect(crearTrazado(1)).toEqual(SEMILLA_1);
  });

  it("keeps every variant connected, with 51 of 92 gaps open and the classic plan elsewhere", () => {
    const semillas = [...Array.from({ length: 299 }, (_, k) => k + 1), 123456789, 4294967295, 2 ** 31];
    const fallos: string[] = [];
    for (const semilla of semillas) {
      const plano = crearTrazado(semilla);
      const abiertos = vanos.filter(({ i, j }) => plano[j][i] === ".").length;
      const fuera = mapa.every((fila, j) => [...fila].every((c, i) => esVano.has(idDe(i, j)) || plano[j][i] === c));
      const forma = plano.length === 19 && plano.every((fila) => fila.length === 31);
      // the walls are those the seed drew before the opening west of the altar existed
      const sinApertura = plano.map((fila, j) => (j === 3 ? fila.slice(0, 26) + "#" + fila.slice(27) : fila));
      if (!forma || !conexo(plano) || !conexo(sinApertura) || abiertos !== 51 || !fuera) {
        fallos.push(`semilla ${semilla}`);
      }
    }
    expect(fallos).toEqual([]);
  });

  it("repeats a seed exactly and gives different seeds different mazes", () => {
    expect(crearTrazado(77)).toEqual(crearTrazado(77));
    const distintos = new Set(Array.from({ length: 50 }, (_, k) => crearTrazado(k + 1).join("")));
    expect(distintos.size).toBe(50);
  });
});
