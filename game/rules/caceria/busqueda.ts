// Breadth-first walk over the plan's floor, one entry per plan character.
import { esPunto, rejillaDe, type Rejilla } from "./rejilla";
import type { PlanoCaza, TableroCaza } from "./tipos";

export interface Recorrido {
  /** Steps from the start per plan character; −1 where it was not reached. */
  d: Int16Array;
  /** Points in the order they were reached, the start first. */
  ids: number[];
}

export interface Hallazgo {
  paso: number;
  distancia: number;
  destino: number;
}

export type Paradas = ReadonlySet<number> | readonly number[];

function vecinoLibre(r: Rejilla, p: number, k: number): number {
  // West, east, north, south; never across the edge of the plan.
  const i = p % r.ancho;
  let v = -1;
  if (k === 0) v = i > 0 ? p - 1 : -1;
  else if (k === 1) v = i < r.ancho - 1 ? p + 1 : -1;
  else if (k === 2) v = p - r.ancho;
  else v = p + r.ancho;
  return v >= 0 && v < r.suelo.length && r.suelo[v] === 1 ? v : -1;
}

/** The search itself; `parar` decides whether a dequeued point ends it. */
export function recorrer(
  r: Rejilla,
  inicio: number,
  parar?: (p: number) => boolean,
): { d: Int16Array; ids: number[]; previo: Int32Array; final: number } {
  const total = r.suelo.length;
  const d = new Int16Array(total).fill(-1);
  const previo = new Int32Array(total).fill(-1);
  const ids: number[] = [];
  if (!esPunto(r, inicio)) return { d, ids, previo, final: -1 };
  d[inicio] = 0;
  ids.push(inicio);
  for (let cabeza = 0; cabeza < ids.length; cabeza++) {
    const p = ids[cabeza]!;
    if (parar && parar(p)) return { d, ids, previo, final: p };
    for (let k = 0; k < 4; k++) {
      const v = vecinoLibre(r, p, k);
      if (v < 0 || d[v]! >= 0) continue;
      d[v] = d[p]! + 1;
      previo[v] = p;
      ids.push(v);
    }
  }
  return { d, ids, previo, final: -1 };
}

function contiene(paradas: Paradas, p: number): boolean {
  return Array.isArray(paradas) ? paradas.includes(p) : (paradas as ReadonlySet<number>).has(p);
}

/**
 * Without stop points: the distance field and the reached points. With them: the
 * nearest stop point, its distance and the first step toward it, or null when
 * none can be reached.
 */
export function buscar(t: TableroCaza, plano: PlanoCaza, inicio: number): Recorrido;
export function buscar(t: TableroCaza, plano: PlanoCaza, inicio: number, paradas: Paradas): Hallazgo | null;
export function buscar(
  t: TableroCaza,
  plano: PlanoCaza,
  inicio: number,
  paradas?: Paradas,
): Recorrido | Hallazgo | null {
  const r = rejillaDe(t, plano);
  const conParadas = paradas !== undefined && paradas !== null && typeof paradas === "object";
  if (!conParadas) {
    const { d, ids } = recorrer(r, inicio);
    return { d, ids };
  }
  const { d, previo, final } = recorrer(r, inicio, (p) => contiene(paradas, p));
  if (final < 0) return null;
  let paso = final;
  while (previo[paso]! >= 0 && previo[paso] !== inicio) paso = previo[paso]!;
  return { paso, distancia: d[final]!, destino: final };
}
