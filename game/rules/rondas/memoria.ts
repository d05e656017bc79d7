// The planning state of the minotaur rounds, one per hunt record. It is tied to
// the record object and never saved or sent, so a reloaded record starts afresh.
import type { PlanBestia } from "../caceria/tipos";

/**
 * A distance field that is searched only as far as it has been asked: every
 * distance it holds is final, and asking for a point not yet reached carries
 * the breadth-first search on from where it stopped.
 */
export interface Campo {
  /** Steps from the source per plan character (−1 not reached yet), plus one always-reached extra cell. */
  readonly d: Int16Array;
  readonly cola: Uint16Array;
  cabeza: number;
  fin: number;
}

export interface EstadoRondas {
  readonly ancho: number;
  readonly alto: number;
  /** The floor it was built for: a plan handed over again as an equal copy keeps the state. */
  suelo: Uint8Array;
  /** Walkable neighbours per point. */
  readonly grado: Uint8Array;
  /** Four neighbour slots per point (east, west, south, north), the first `grado` of them used. */
  readonly salidas: Uint16Array;
  /** Distance fields by source point, oldest first. */
  readonly distancias: Map<number, Campo>;
  tick: number;
  memoria: (PlanBestia | undefined)[];
  pasado: Map<number, number>;
  /** Scratch space for the target choice: visit stamps, levels and a queue. */
  readonly marca: Uint32Array;
  readonly nivel: Int16Array;
  readonly cola: Uint16Array;
  sello: number;
}

const planes = new WeakMap<object, EstadoRondas>();

export function estadoDe(c: object): EstadoRondas | undefined {
  return planes.get(c);
}

export function guardarEstado(c: object, e: EstadoRondas): void {
  planes.set(c, e);
}

/** Dropped on a win and after every encounter: the next round plans from scratch. */
export function olvidarPlanes(c: object): void {
  planes.delete(c);
}
