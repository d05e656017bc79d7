// A minotaur round: plan every minotaur's role and target, move them one step
// each, and set the hunt clock from how near the nearest hero is. No random
// numbers: the same record, plan, heroes and planning state give the same moves.
import { repararIds } from "../caceria/reparar";
import { esPunto, rejillaDe } from "../caceria/rejilla";
import type { Caza, HeroeCaza, PlanBestia, PlanoCaza, TableroCaza } from "../caceria/tipos";
import { campo, estadoPara } from "./estado";
import type { HeroeRonda, Ronda } from "./contexto";
import { moverBestias } from "./mover";
import { repartirRoles } from "./roles";

export type Contactar = (c: Caza, heroe: HeroeCaza, anterior: number) => boolean;

function mascaraPorOmision(t: TableroCaza, altares: readonly number[]): number {
  return altares.includes(t.salida) ? 1 : 0;
}

export function ronda(
  c: Caza,
  t: TableroCaza,
  plano: PlanoCaza,
  activos: readonly HeroeCaza[],
  encendidos: number | undefined,
  contactar: Contactar,
): PlanBestia[] | undefined {
  if (typeof c !== "object" || c === null) return undefined;
  if (!Array.isArray(c.bestias) || c.bestias.length === 0 || c.fase !== "laberinto" || c.iniciada !== true) return undefined;
  if (!Array.isArray(activos) || activos.length === 0) return undefined;
  const rejilla = rejillaDe(t, plano);
  // A board or plan that cannot be read must not wipe the minotaurs and shields as off the plan.
  if (rejilla.suelo.length === 0) return undefined;
  repararIds(c, rejilla);
  const validos = activos.filter((h) => typeof h === "object" && h !== null && esPunto(rejilla, h.pos));
  if (c.bestias.length === 0 || validos.length === 0) return undefined;

  const e = estadoPara(c, rejilla);
  const turno = ++e.tick;
  const capacidad = validos.length + c.bestias.length;
  const heroes: HeroeRonda[] = validos.map((h) => ({
    id: h.id,
    pos: h.pos,
    d: campo(e, h.pos, capacidad, true),
    movio: e.pasado.has(h.id) && e.pasado.get(h.id) !== h.pos,
    descriptor: h,
  }));
  for (const h of heroes) e.pasado.set(h.id, h.pos);

  const altares = (Array.isArray(t.altares) ? t.altares : []).filter((a) => esPunto(rejilla, a));
  const todos = Array.isArray(t.altares) ? t.altares : [];
  const mascara = typeof encendidos === "number" && Number.isInteger(encendidos) ? encendidos : mascaraPorOmision(t, todos);
  const pendientes = altares.filter((a) => ((mascara >>> todos.indexOf(a)) & 1) === 0);
  const especiales = new Set<number>([t.centro, ...todos, ...c.espadas]);
  const r: Ronda = {
    e,
    c,
    bestias: c.bestias,
    turno,
    heroes,
    centro: t.centro,
    especiales,
    prohibidos: new Set([...todos, ...c.espadas, ...c.bestias]),
    capacidad,
    planes: [],
    orden: [],
  };
  repartirRoles(r, pendientes);
  const final = moverBestias(r);
  if ("atrapado" in final) {
    contactar(c, final.atrapado.descriptor, final.desde);
    return r.orden;
  }
  c.cerca = final.cercania <= 7;
  c.resta = final.cercania > 38 ? 330 : final.cercania > 14 ? 480 : 625;
  return r.orden;
}
