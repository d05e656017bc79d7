// Long walks of several heroes with rounds in between: the rules must repeat
// exactly, survive being written to JSON between calls, and keep the
// minotaurs' movement rules on real boards.
import { describe, expect, it } from "vitest";
import { aleatorio, dimensiones, nuevoPlano } from "../../maze";
import { Caceria } from "../caceria";
import type { Caza, HeroeCaza, PlanBestia } from "../caceria/tipos";

const t = dimensiones(12, 20);
const plano = nuevoPlano(t, 31);

function vecinos(p: number): number[] {
  return [p - 1, p + 1, p - t.ancho, p + t.ancho].filter((v) => plano[Math.floor(v / t.ancho)]?.[v % t.ancho] === ".");
}

interface Ronda {
  antes: number[];
  despues: number[];
  planes: PlanBestia[];
  heroes: HeroeCaza[];
  caza: Caza;
}

/** Every call's resulting record as JSON, and the rounds that ran in the maze. */
function pasear(semilla: number, porJson: boolean): { registros: string[]; rondas: Ronda[] } {
  const azar = aleatorio(semilla);
  let c = Caceria.crear(t, plano, semilla, { minotauros: 6, altares: 4, espadas: 8 });
  // Plenty of shields keep the walk going through many catches.
  c.armado = 200;
  const heroes = [0, 1, 2].map((id) => ({ id, pos: t.salida, pelea: false }));
  const registros: string[] = [];
  const rondas: Ronda[] = [];
  const anotar = () => {
    registros.push(JSON.stringify(c));
    if (porJson) c = JSON.parse(JSON.stringify(c)) as Caza;
  };
  for (let paso = 0; paso < 600 && c.fase !== "fin"; paso++) {
    const h = heroes[paso % 3]!;
    const opciones = vecinos(h.pos);
    const anterior = h.pos;
    h.pos = opciones[Math.floor(azar() * opciones.length)]!;
    h.pelea = azar() < 0.03;
    Caceria.contacto(c, h, anterior);
    anotar();
    if (c.fase === "duelo") {
      (c.duelo as { modo: string }).modo = azar() < 0.5 ? "victoria" : "derrota";
      Caceria.resolverDuelo(c);
      anotar();
      Caceria.continuar(c);
      anotar();
    }
    if (paso % 2 === 1 && c.fase === "laberinto") {
      const antes = c.bestias.slice();
      const planes = Caceria.ronda(c, t, plano, heroes, 0b0101) ?? [];
      rondas.push({ antes, despues: c.bestias.slice(), planes, heroes: heroes.map((x) => ({ ...x })), caza: c });
      anotar();
    }
  }
  return { registros, rondas };
}

describe("a long walk", () => {
  it("repeats call by call from the same seed, also through JSON between calls", () => {
    const uno = pasear(2024, false);
    expect(uno.rondas.length).toBeGreaterThan(100);
    expect(pasear(2024, false).registros).toEqual(uno.registros);
    const json = pasear(2024, true);
    expect(pasear(2024, true).registros).toEqual(json.registros);
    expect(pasear(2025, false).registros).not.toEqual(uno.registros);
  });

  it("moves each minotaur at most one step, onto no point another one held or took", () => {
    for (const { antes, despues, caza } of pasear(77, false).rondas) {
      if (caza.fase !== "laberinto" || despues.length !== antes.length) continue;
      despues.forEach((p, i) => {
        if (p === antes[i]) return;
        expect(vecinos(antes[i]!)).toContain(p);
        expect(antes).not.toContain(p);
      });
      expect(new Set(despues).size).toBe(despues.length);
    }
  });

  it("never brings a minotaur that is not chasing closer than 5 steps to a hero", () => {
    const cercania = (hs: HeroeCaza[], x: number) => Math.min(...hs.map((h) => Caceria.buscar(t, plano, h.pos).d[x]!));
    let vistos = 0;
    for (const { antes, despues, planes, heroes } of pasear(5, false).rondas) {
      for (const plan of planes) {
        if (plan.rol === "perseguir" || despues[plan.i] === antes[plan.i]) continue;
        const ahora = cercania(heroes, despues[plan.i]!);
        if (ahora < 5) expect(ahora).toBeGreaterThanOrEqual(cercania(heroes, antes[plan.i]!));
        vistos++;
      }
    }
    expect(vistos).toBeGreaterThan(50);
  });
});

describe("the smallest board with one minotaur and one shield", () => {
  it("arms the hero at the shield, lets one catch cost the shield and the next one end the game", () => {
    const t5 = dimensiones(5, 5);
    const p5 = nuevoPlano(t5, 0);
    const c = Caceria.crear(t5, p5, 7, { minotauros: 1, altares: 4, espadas: 1 });
    const heroe = { id: 0, pos: t5.salida };
    const escudo = c.espadas[0]!;
    while (heroe.pos !== escudo) {
      const anterior = heroe.pos;
      heroe.pos = Caceria.buscar(t5, p5, heroe.pos, [escudo])!.paso;
      Caceria.contacto(c, heroe, anterior);
    }
    expect(c).toMatchObject({ armado: 1, espadas: [], bloqueos: 0, iniciada: true });

    const fases: string[] = [];
    for (let k = 0; k < 60 && c.fase === "laberinto"; k++) {
      const bloqueos = c.bloqueos;
      Caceria.ronda(c, t5, p5, [heroe]);
      if (c.bloqueos !== bloqueos) fases.push(`escudo ${c.armado} ${c.fase} ${c.resta}`);
    }
    fases.push(c.fase);
    expect(fases).toEqual(["escudo 0 laberinto 2200", "fin"]);
  });
});
