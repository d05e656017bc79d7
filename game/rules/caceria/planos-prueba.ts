// Small hand-made boards for the hunt's tests.
import type { Caza, PlanoCaza, TableroCaza } from "./tipos";
import { cazaNueva } from "./nueva";

export interface Fixture {
  t: TableroCaza;
  plano: PlanoCaza;
  /** Id of plan column i, row j. */
  id: (i: number, j: number) => number;
}

export function deFilas(plano: string[], extra: Partial<TableroCaza> = {}): Fixture {
  const ancho = plano[0]!.length;
  const id = (i: number, j: number) => j * ancho + i;
  const t: TableroCaza = { ancho, alto: plano.length, centro: -1, salida: id(1, 1), altares: [], ...extra };
  return { t, plano, id };
}

/** One straight corridor of n floor points, columns 1…n of row 1. */
export function corredor(n: number, extra: Partial<TableroCaza> = {}): Fixture {
  const muro = "#".repeat(n + 2);
  return deFilas([muro, "#" + ".".repeat(n) + "#", muro], extra);
}

/** An open room of w × h floor points, so walking distances equal grid distances. */
export function sala(w: number, h: number, extra: Partial<TableroCaza> = {}): Fixture {
  const muro = "#".repeat(w + 2);
  const filas = [muro, ...Array.from({ length: h }, () => "#" + ".".repeat(w) + "#"), muro];
  return deFilas(filas, extra);
}

/** A fresh record with some fields set; the duel may be any stand-in record. */
export function caza(parcial: Partial<Omit<Caza, "duelo">> & { duelo?: unknown } = {}): Caza {
  return { ...cazaNueva([], []), ...parcial } as Caza;
}
