// Zeus's powers on the hunt record: moving a shield that lies on the floor and
// the lightning bolt. Freezing touches only the player, not the record; its
// lengths live here so both sides wait the same.
import { descontar } from "./escudos";
import { esPunto, rejillaDe } from "./rejilla";
import type { Caza, PlanoCaza, TableroCaza } from "./tipos";
import { lista } from "./valores";

/** Milliseconds: how long a freeze holds, when the same hero may be frozen again, when the next bolt may fall. */
export const tiemposZeus = { hielo: 4000, recargaHielo: 6000, recargaRayo: 1200 } as const;

/**
 * A point a moved shield may be dropped on: floor, and not the centre, the
 * start point, an altar, another shield, a minotaur or a living hero (`ocupados`).
 */
export function puntoLibre(c: Caza, t: TableroCaza, plano: PlanoCaza, a: unknown, ocupados: readonly number[]): boolean {
  if (!esPunto(rejillaDe(t, plano), a)) return false;
  if (a === t.centro || a === t.salida || lista(t.altares).includes(a)) return false;
  return !lista(c.espadas).includes(a) && !lista(c.bestias).includes(a) && !ocupados.includes(a);
}

/** Moves the shield lying on `de` to `a`, keeping its place in the list; false when refused. */
export function moverEscudo(c: Caza, t: TableroCaza, plano: PlanoCaza, de: unknown, a: unknown, ocupados: readonly number[]): boolean {
  if (c.fase !== "laberinto" || c.ganada) return false;
  const k = lista(c.espadas).indexOf(de as number);
  if (k < 0 || !puntoLibre(c, t, plano, a, ocupados)) return false;
  c.espadas[k] = a as number;
  return true;
}

/**
 * What a bolt did: "escudo" spent one of the hero's shields, "caida" made him
 * fall while other heroes live on, "fin" made the last living hero fall and
 * lost the game; null when no power applies (an encounter, the end, the win).
 */
export type GolpeRayo = "escudo" | "caida" | "fin";

export function rayo(c: Caza, id: number, otrosVivos: number): GolpeRayo | null {
  if (c.fase !== "laberinto" || c.ganada) return null;
  if (descontar(c, id)) return "escudo";
  if (otrosVivos > 0) return "caida";
  c.fase = "fin";
  c.rival = id;
  c.resta = 0;
  c.causa = "rayo";
  return "fin";
}
