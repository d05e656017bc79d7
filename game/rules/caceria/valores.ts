// Readings of record fields that may come damaged from storage or the wire.
import type { Caza, DueloFijo } from "./tipos";

export function esEntero(v: unknown): v is number {
  return typeof v === "number" && Number.isInteger(v);
}

/** A count that is never negative; anything else counts as 0. */
export function cuenta(v: unknown): number {
  return esEntero(v) && v > 0 ? v : 0;
}

export function esId(v: unknown): v is number {
  return esEntero(v) && v >= 0 && v <= 0xffff;
}

export function lista(v: unknown): number[] {
  return Array.isArray(v) ? v : [];
}

export function esDueloFijo(d: unknown): d is DueloFijo {
  return typeof d === "object" && d !== null && (d as { cn?: unknown }).cn === 1;
}

export function reservasDe(c: Caza): Record<number, number> | null {
  const r: unknown = c.reservas;
  return typeof r === "object" && r !== null ? (r as Record<number, number>) : null;
}
