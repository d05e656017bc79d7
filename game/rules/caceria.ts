// The hunt's rules: minotaurs, shields and meetings, shared by the single-player
// game and the room. Every operation changes the hunt record it is given in place.
import { buscar } from "./caceria/busqueda";
import { crear } from "./caceria/colocar";
import { contacto, continuar, ganar, resolverDuelo } from "./caceria/encuentros";
import { descontar, escudos } from "./caceria/escudos";
import { moverEscudo, puntoLibre, rayo } from "./caceria/poderes";
import { reanudar } from "./caceria/reparar";
import { actuar, avanzar, type Orden } from "./caceria/turnos";
import type { Caza, HeroeCaza, PlanBestia, PlanoCaza, TableroCaza } from "./caceria/tipos";
import { ronda } from "./rondas/ronda";

export type {
  Caza,
  DueloPorTurnos,
  FaseCaza,
  HeroeCaza,
  ModoTurnos,
  OpcionesCaza,
  PlanBestia,
  PlanoCaza,
  RolBestia,
  TableroCaza,
} from "./caceria/tipos";
export type { Hallazgo, Paradas, Recorrido } from "./caceria/busqueda";
export type { Orden } from "./caceria/turnos";
export { duraciones } from "./caceria/turnos";
export { tiemposZeus, type GolpeRayo } from "./caceria/poderes";

/**
 * `combates` switches on the earlier turn-based duel; with it off a meeting
 * without a fixed-step duel is settled at once with a shield.
 */
export function crearCaceria(combates = false) {
  const alContacto = (c: Caza, heroe: HeroeCaza, anterior?: number) => contacto(c, combates, heroe, anterior);
  return {
    crear,
    contacto: alContacto,
    ronda: (c: Caza, t: TableroCaza, plano: PlanoCaza, activos: readonly HeroeCaza[], encendidos?: number): PlanBestia[] | undefined =>
      ronda(c, t, plano, activos, encendidos, alContacto),
    resolverDuelo,
    actuar: (c: Caza, orden: Orden) => actuar(c, combates, orden),
    avanzar: (c: Caza) => avanzar(c, combates),
    buscar,
    ganar,
    continuar,
    reanudar: (c: Caza, pos: number, t?: TableroCaza, plano?: PlanoCaza) => reanudar(c, combates, pos, t, plano),
    escudos,
    descontar,
    puntoLibre,
    moverEscudo,
    rayo,
  };
}

export type ReglasCaceria = ReturnType<typeof crearCaceria>;

export const Caceria = crearCaceria(false);
