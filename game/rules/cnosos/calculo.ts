// Arithmetic shared by both fighters, kept in the exact order the peers use.
import type { DueloCnosos } from "./registro";

interface Punto {
  x: number;
  z: number;
}

// Half-axes of the elliptical arena.
const SEMI_X = 3.65;
const SEMI_Z = 2.45;

/**
 * Nearest integer, exact halves toward +∞. Math.round decides on the exact
 * double (0.49999999999999994 gives 0), which adding 0.5 would not.
 */
export const redondear = Math.round;

/**
 * Snaps a coordinate to a multiple of 1e-6 so last-bit differences between
 * maths libraries do not pile up. "+ 0" turns −0 into 0: JSON cannot carry the
 * sign of zero, and atan2 tells the two apart.
 */
export function alMillonesimo(v: number): number {
  return Math.round(v * 1e6) / 1e6 + 0;
}

/** Advances the duel's generator and returns a draw in [0, 1). */
export function azar(d: DueloCnosos): number {
  const s = (Math.imul(d.semilla, 1664525) + 1013904223) >>> 0;
  d.semilla = s;
  return s / 4294967296;
}

/**
 * hypot(a, b) as the browsers' engines compute it (scale by the larger side,
 * then sqrt(1 + r²) × larger), written out so that it costs a division and a
 * square root instead of a variadic call, and gives the same bits everywhere.
 */
export function hipotenusa(a: number, b: number): number {
  const u = Math.abs(a);
  const v = Math.abs(b);
  const mayor = u > v ? u : v;
  const menor = u > v ? v : u;
  if (!(mayor > 0 && mayor < Infinity && menor === menor)) return Math.hypot(a, b);
  const r = menor / mayor;
  return Math.sqrt(r * r + 1) * mayor;
}

export function distancia(p: Punto, q: Punto): number {
  return hipotenusa(q.x - p.x, q.z - p.z);
}

/** Heading from p to q; 0 points toward +z. */
export function rumboHacia(p: Punto, q: Punto): number {
  return Math.atan2(q.x - p.x, q.z - p.z);
}

export function mover(p: Punto, a: number, v: number): void {
  moverPor(p, Math.sin(a), Math.cos(a), v);
}

/** mover() with the heading's sine and cosine already known. */
export function moverPor(p: Punto, seno: number, coseno: number, v: number): void {
  p.x = p.x + seno * v;
  p.z = p.z + coseno * v;
}

/** Pulls a point back inside the arena; true when it had crossed the edge. */
export function limitar(p: Punto): boolean {
  const s = hipotenusa(p.x / SEMI_X, p.z / SEMI_Z);
  if (s > 1) {
    p.x = p.x / s;
    p.z = p.z / s;
    return true;
  }
  return false;
}
