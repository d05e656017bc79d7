import { describe, expect, it } from "vitest";
import { aleatorio as aleatorioComun, clasico, dimensiones, mapa, nuevoPlano } from "../../maze";
import { Caceria } from "../caceria";
import { aleatorio } from "../azar";
import { corredor, deFilas } from "./planos-prueba";
import type { PlanoCaza, TableroCaza } from "./tipos";

const grande = dimensiones(30, 50);
const pequeno = dimensiones(5, 5);
const tableros: [string, TableroCaza, PlanoCaza][] = [
  ["classic", clasico, mapa],
  ["classic seed 77", clasico, nuevoPlano(clasico, 77)],
  ["30 × 50", grande, nuevoPlano(grande, 5)],
  ["5 × 5", pequeno, nuevoPlano(pequeno, 0)],
];

describe("the hunt's own generator", () => {
  it("draws what the shared one draws", () => {
    expect(aleatorio(1)() * 4294967296).toBe(1015568748);
    for (const semilla of [0, 1, 123456789, 4294967295, -1, 2 ** 40 + 3]) {
      const propio = aleatorio(semilla);
      const comun = aleatorioComun(semilla);
      for (let k = 0; k < 50; k++) expect(propio()).toBe(comun());
    }
  });
});

describe("buscar", () => {
  // Row 1 is a corridor, with a side branch down from column 3.
  const { t, plano, id } = deFilas(["#######", "#.....#", "###.###", "###.###", "#######"]);

  it("walks west, east, north, south from the start", () => {
    const { d, ids } = Caceria.buscar(t, plano, id(3, 1));
    expect(ids).toEqual([id(3, 1), id(2, 1), id(4, 1), id(3, 2), id(1, 1), id(5, 1), id(3, 3)]);
    expect(d[id(3, 3)]).toBe(2);
    expect(d[id(0, 0)]).toBe(-1);
  });

  it("with stop points gives the nearest one and the first step toward it", () => {
    expect(Caceria.buscar(t, plano, id(1, 1), new Set([id(3, 3), id(5, 1)]))).toEqual({
      paso: id(2, 1),
      distancia: 4,
      // both lie 4 steps out; east is searched before south
      destino: id(5, 1),
    });
    expect(Caceria.buscar(t, plano, id(1, 1), [id(2, 1)])).toEqual({ paso: id(2, 1), distancia: 1, destino: id(2, 1) });
    expect(Caceria.buscar(t, plano, id(1, 1), [id(1, 1)])).toEqual({ paso: id(1, 1), distancia: 0, destino: id(1, 1) });
    expect(Caceria.buscar(t, plano, id(1, 1), [id(0, 0)])).toBeNull();
  });
});

describe("crear", () => {
  it.each(tableros)("on the %s board repeats itself and keeps the special points clear", (_, t, plano) => {
    const opciones = { minotauros: 6, altares: 4, espadas: 8 };
    const c = Caceria.crear(t, plano, 4242, opciones);
    expect(Caceria.crear(t, plano, 4242, opciones)).toEqual(c);
    expect(Caceria.crear(t, plano, 4243, opciones)).not.toEqual(c);

    const { d } = Caceria.buscar(t, plano, t.salida);
    const todos = [...c.espadas, ...c.bestias];
    expect(new Set(todos).size).toBe(todos.length);
    for (const p of todos) {
      expect(d[p]).toBeGreaterThan(0);
      expect([t.centro, t.salida, ...t.altares]).not.toContain(p);
    }
    const libres = Caceria.buscar(t, plano, t.salida).ids.filter((p) => ![t.centro, t.salida, ...t.altares].includes(p));
    const largo = d[libres[libres.length - 1]!]!;
    const objetivo = Math.min(13, Math.max(4, Math.round(largo * 0.24)));
    expect(Math.abs(d[c.espadas[0]!]! - objetivo)).toBeLessThanOrEqual(1);
    // Minotaurs start beyond the first shield; the later shields lie more than 3 steps out.
    for (const b of c.bestias) expect(d[b]).toBeGreaterThan(d[c.espadas[0]!]!);
    for (const e of c.espadas.slice(1)) expect(d[e]).toBeGreaterThan(3);
  });

  it("makes a fresh record with the wanted numbers and the first round 3.8 s after the first step", () => {
    const c = Caceria.crear(grande, nuevoPlano(grande, 5), 9, { minotauros: 3, altares: 4, espadas: 2 });
    expect(c).toEqual({
      espadas: expect.any(Array),
      bestias: expect.any(Array),
      armado: 0,
      bloqueos: 0,
      fase: "laberinto",
      iniciada: false,
      cerca: false,
      resta: 3800,
      rival: null,
      duelo: null,
      ganada: false,
    });
    expect([c.espadas.length, c.bestias.length]).toEqual([2, 3]);
  });

  it.each([
    [{ minotauros: 0, espadas: 0 }, 0, 0, 0],
    [{ minotauros: 7, espadas: 9 }, 1, 1, 3800],
    [{ escudos: 3, espadas: 0 }, 1, 3, 3800],
    [undefined, 1, 1, 3800],
  ])("reads the options %j as the adventure limits do", (opciones, minotauros, espadas, resta) => {
    const c = Caceria.crear(clasico, mapa, 1, opciones);
    expect([c.bestias.length, c.espadas.length, c.resta]).toEqual([minotauros, espadas, resta]);
  });

  it("on a corridor puts the first shield at the quarter distance and the minotaur far away", () => {
    // 40 points from the start at column 1: the farthest free point is 39 steps out.
    const { t, plano, id } = corredor(40);
    const c = Caceria.crear(t, plano, 3, { minotauros: 1, espadas: 1 });
    const paso = (p: number) => p - id(1, 1);
    // round(39 × 0.24) = 9, ±1
    expect(paso(c.espadas[0]!)).toBeGreaterThanOrEqual(8);
    expect(paso(c.espadas[0]!)).toBeLessThanOrEqual(10);
    // far: at least max(39 × 0.64, 12) = 24.96 steps out
    expect(paso(c.bestias[0]!)).toBeGreaterThanOrEqual(25);
  });

  // On a corridor every distance is a column, so the draws can be followed one by
  // one: the first shield, one draw per minotaur candidate beyond it, one to take
  // the winner, then the second shield.
  it.each([1, 2, 3, 99, 4294967295])("on a corridor spends the draws in placement order (seed %i)", (semilla) => {
    const { t, plano, id } = corredor(20);
    const enPaso = (d: number) => id(1 + d, 1);
    const azar = aleatorioComun(semilla);
    const libres = Array.from({ length: 19 }, (_, k) => k + 1);
    const tomar = (d: number) => libres.splice(libres.indexOf(d), 1)[0]!;
    // round(19 × 0.24) = 5: steps 4 to 6.
    const escudo = tomar(4 + Math.floor(azar() * 3));
    const bestias: number[] = [];
    for (const [factor, distancia] of [
      [0.64, () => 80],
      [0.4, (d: number) => Math.abs(d - bestias[0]!)],
    ] as const) {
      const lejos = Math.max(19 * factor, 8);
      let mejor = -Infinity;
      let ganador = -1;
      for (const d of libres) {
        if (d <= escudo) continue;
        const puntaje = Math.min(80, distancia(d)) + azar() * 2 + (d >= lejos ? 5 : 0);
        if (puntaje > mejor) [mejor, ganador] = [puntaje, d];
      }
      azar();
      bestias.push(tomar(ganador));
    }
    const lejanos = libres.filter((d) => d > 3);
    const segundo = lejanos[Math.floor(azar() * lejanos.length)]!;

    const c = Caceria.crear(t, plano, semilla, { minotauros: 2, espadas: 2 });
    expect(c.espadas).toEqual([enPaso(escudo), enPaso(segundo)]);
    expect(c.bestias).toEqual(bestias.map(enPaso));
  });

  it("places what fits on a board too small for everything and never throws on a bad one", () => {
    const { t, plano } = corredor(4);
    const c = Caceria.crear(t, plano, 1, { minotauros: 6, espadas: 8 });
    expect([...c.espadas, ...c.bestias].sort((a, b) => a - b)).toEqual([8, 9, 10]);
    const roto = { ancho: -1, alto: 3, centro: 0, salida: 0, altares: null } as unknown as TableroCaza;
    expect(Caceria.crear(roto, plano, 1).bestias).toEqual([]);
    expect(Caceria.crear(t, null as unknown as PlanoCaza, 1).espadas).toEqual([]);
  });
});
