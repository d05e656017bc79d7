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

/** The search itself; `parar` decides whether a dequeued point ends it. */
export function recorrer(
  r: Rejilla,
  inicio: number,
  parar?: (p: number) => boolean,
): { d: Int16Array; ids: number[]; previo: Int32Array; final: number } {
  const { ancho, suelo } = r;
  const total = suelo.length;
  const d = new Int16Array(total).fill(-1);
  const previo = new Int32Array(parar ? total : 0).fill(-1);
  const ids: number[] = [];
  if (!esPunto(r, inicio)) return { d, ids, previo, final: -1 };
  d[inicio] = 0;
  ids.push(inicio);
  const visitar = (desde: number, v: number) => {
    if (suelo[v] !== 1 || d[v]! >= 0) return;
    d[v] = d[desde]! + 1;
    if (parar) previo[v] = desde;
    ids.push(v);
  };
  for (let cabeza = 0; cabeza < ids.length; cabeza++) {
    const p = ids[cabeza]!;
    if (parar && parar(p)) return { d, ids, previo, final: p };
    // West, east, north, south; never across the edge of the plan.
    const i = p % ancho;
    if (i > 0) visitar(p, p - 1);
    if (i < ancho - 1) visitar(p, p + 1);
    if (p >= ancho) visitar(p, p - ancho);
    if (p + ancho < total) visitar(p, p + ancho);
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
export function buscar(t: TableroCaza, plano: PlanoCaza, inicio: number, paradas?: Paradas): Recorrido | Hallazgo | null {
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
