// The walkable cells of a plan, indexed by point id. Every operation that gets
// a board and a plan reads them through here, so a bad board or plan becomes
// an empty grid instead of an exception.
import type { PlanoCaza, TableroCaza } from "./tipos";

export interface Rejilla {
  readonly ancho: number;
  readonly alto: number;
  /** 1 where the plan has floor. */
  readonly suelo: Uint8Array;
}

// Ids must fit in 16 bits; the largest plan is 61 × 101 characters.
const MAXIMO_CELDAS = 0xffff;

const vacia: Rejilla = { ancho: 0, alto: 0, suelo: new Uint8Array(0) };
const hechas = new WeakMap<object, Rejilla>();

function medida(v: unknown): number {
  return typeof v === "number" && Number.isInteger(v) && v > 0 ? v : 0;
}

export function rejillaDe(t: TableroCaza | null | undefined, plano: PlanoCaza | null | undefined): Rejilla {
  if (!Array.isArray(plano) || typeof t !== "object" || t === null) return vacia;
  const ancho = medida(t.ancho);
  const alto = medida(t.alto);
  if (ancho === 0 || alto === 0 || ancho * alto > MAXIMO_CELDAS) return vacia;
  const previa = hechas.get(plano);
  if (previa && previa.ancho === ancho && previa.alto === alto) return previa;
  const suelo = new Uint8Array(ancho * alto);
  for (let j = 0; j < alto; j++) {
    const fila: unknown = plano[j];
    if (typeof fila !== "string") continue;
    const hasta = Math.min(ancho, fila.length);
    for (let i = 0; i < hasta; i++) if (fila.charCodeAt(i) === 46 /* '.' */) suelo[j * ancho + i] = 1;
  }
  const rejilla = { ancho, alto, suelo };
  hechas.set(plano, rejilla);
  return rejilla;
}

export function esPunto(r: Rejilla, id: unknown): id is number {
  return typeof id === "number" && Number.isInteger(id) && id >= 0 && id < r.suelo.length && r.suelo[id] === 1;
}
