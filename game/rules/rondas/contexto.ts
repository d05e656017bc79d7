// What one round knows while it plans and moves.
import type { Caza, HeroeCaza, PlanBestia } from "../caceria/tipos";
import type { Campo, EstadoRondas } from "./memoria";
import { LEJOS, lejania } from "./estado";

export interface HeroeRonda {
  id: number;
  pos: number;
  /** Distance field from his point. */
  d: Campo;
  movio: boolean;
  descriptor: HeroeCaza;
}

export interface Ronda {
  readonly e: EstadoRondas;
  readonly c: Caza;
  readonly bestias: number[];
  readonly turno: number;
  readonly heroes: HeroeRonda[];
  readonly centro: number;
  /** Altars, shields and the centre: minotaurs avoid settling on them. */
  readonly especiales: ReadonlySet<number>;
  /** Points no new target may take this round. */
  readonly prohibidos: Set<number>;
  /** How many distance fields must stay cached during the round. */
  readonly capacidad: number;
  /** This round's plan of each minotaur, by index. */
  readonly planes: (PlanBestia | undefined)[];
  readonly orden: PlanBestia[];
}

/** Smallest walking distance from x to any hero. */
export function cercania(r: Ronda, x: number): number {
  let menor = LEJOS;
  for (const h of r.heroes) {
    const v = lejania(r.e, h.d, x);
    if (v < menor) menor = v;
  }
  return menor;
}

export function distanciaRejilla(ancho: number, a: number, b: number): number {
  return Math.abs((a % ancho) - (b % ancho)) + Math.abs(Math.floor(a / ancho) - Math.floor(b / ancho));
}
