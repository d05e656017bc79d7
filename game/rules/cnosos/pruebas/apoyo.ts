// Helpers for the duel tests: set up a scene, step it, collect what happened.
import { Cnosos, type DueloCnosos, type EventoCnosos, type TipoEvento } from "../../cnosos";
import { artes, type NombreArte } from "../tablas";

export const T = Cnosos.teclas;

/** A fighting duel, with the record adjusted by `cambios`. */
export function enLucha(semilla = 1, cambios?: (d: DueloCnosos) => void): DueloCnosos {
  const d = Cnosos.nueva(semilla);
  d.modo = "lucha";
  cambios?.(d);
  return d;
}

/** A minotaur that stands still (stunned unless told), at the far side by default. */
export function minotauroQuieto(d: DueloCnosos, x = 3.4, z = 0, accion: "aturdido" | "furia" = "aturdido"): void {
  Object.assign(d.b, { x, z, accion, f: 0, largo: 100000 });
}

/** The two fighters at opposite ends of the arena, the minotaur standing still. */
export function apartados(d: DueloCnosos): void {
  Object.assign(d.h, { x: -3.4, z: 0 });
  minotauroQuieto(d);
}

/**
 * The hero at (hx, 0) and the minotaur at (bx, 0), facing the hero, `n` steps
 * before attack X lands (it lands in the n-th step from now).
 */
export function ataqueEn(d: DueloCnosos, X: NombreArte, n: number, hx = -1, bx = 0.8): void {
  const [inicio, activo, recuperacion] = artes[X];
  Object.assign(d.h, { x: hx, z: 0 });
  Object.assign(d.b, {
    x: bx,
    z: 0,
    a: Math.atan2(hx - bx, 0),
    accion: X,
    f: inicio - n,
    largo: inicio + activo + recuperacion,
    golpe: false,
    inicio,
    activo,
    tx: hx,
    tz: 0,
    ox: bx,
    oz: 0,
    ultima: X,
  });
  d.orden = 1;
}

export interface Suceso extends EventoCnosos {
  /** 1-based index of the step (of this call) that emitted it. */
  paso: number;
}

/** Runs n steps; the input is a word or a function of the 1-based step index. */
export function avanzar(d: DueloCnosos, n: number, teclas: number | ((i: number) => number) = 0): Suceso[] {
  const sucesos: Suceso[] = [];
  for (let i = 1; i <= n; i++) {
    const antes = d.sec;
    Cnosos.paso(d, typeof teclas === "number" ? teclas : teclas(i));
    for (const e of d.eventos) if (e.id > antes) sucesos.push({ ...e, paso: i });
  }
  return sucesos;
}

export function tipos(sucesos: readonly Suceso[]): TipoEvento[] {
  return sucesos.map((s) => s.tipo);
}

export function primero(sucesos: readonly Suceso[], tipo: TipoEvento): Suceso | undefined {
  return sucesos.find((s) => s.tipo === tipo);
}

/** JSON with sorted keys: equal strings mean equal records, double for double. */
export function canonico(valor: unknown): string {
  return JSON.stringify(valor, (_k, v: unknown) =>
    v !== null && typeof v === "object" && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v as Record<string, unknown>).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : v,
  );
}

/** A small seeded generator for test input (not the duel's own). */
export function generador(semilla: number): () => number {
  let s = semilla >>> 0;
  return () => {
    s = (Math.imul(s, 22695477) + 1) >>> 0;
    return s;
  };
}

/** Input that looks like a player: keys held for a while, then changed. */
export function jugador(semilla: number, mascara = 0x3ff): (i: number) => number {
  const azar = generador(semilla);
  let actual = 0;
  return () => {
    const r = azar();
    if (r >>> 26 < 8) actual = (azar() >>> 10) & mascara;
    return actual;
  };
}
