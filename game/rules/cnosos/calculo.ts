// Arithmetic shared by both fighters, kept in the exact order the peers use.
import { siguienteEstado } from "../azar";
import type { DueloCnosos } from "./registro";
import { rumboEnTrig, senoYCosenoEnTrig, trig } from "./trigonometria";

interface Punto {
  x: number;
  z: number;
}

interface Orientado extends Punto {
  a: number;
}

// Half-axes of the elliptical arena.
const SEMI_X = 3.65;
const SEMI_Z = 2.45;

/**
 * Scratch for the step's hot helpers. V8 boxes on the heap every double passed
 * to or returned from a call it does not inline, which deep in a step is most
 * of them: so these helpers take points and leave their result in medida[0],
 * for the caller to read straight after the call, and desplazar() takes its
 * heading and distance from medida[0] and medida[1].
 */
export const medida = new Float64Array(2);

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

/**
 * alMillonesimo() on a fighter's position and heading, in place: written out so
 * that no double crosses a call (see medida).
 */
export function ajustar(p: Orientado): void {
  p.x = Math.round(p.x * 1e6) / 1e6 + 0;
  p.z = Math.round(p.z * 1e6) / 1e6 + 0;
  p.a = Math.round(p.a * 1e6) / 1e6 + 0;
}

/** Advances the duel's generator and leaves a draw in [0, 1) in medida[0]. */
export function sortear(d: DueloCnosos): void {
  const s = siguienteEstado(d.semilla);
  d.semilla = s;
  medida[0] = s / 4294967296;
}

/**
 * hypot(medida[0], medida[1]) into medida[0], as the browsers' engines compute
 * it (scale by the larger side, then sqrt(1 + r²) × larger): written out, it
 * costs a division and a square root instead of a variadic call, and gives the
 * same bits everywhere, as do the sines, cosines and headings of trigonometria.
 */
function hipotenusaEnMedida(): void {
  const a = medida[0];
  const b = medida[1];
  const u = Math.abs(a);
  const v = Math.abs(b);
  const mayor = u > v ? u : v;
  const menor = u > v ? v : u;
  if (!(mayor > 0 && mayor < Infinity && menor === menor)) {
    // Zeros, infinities and NaN, as Math.hypot answers them.
    medida[0] = u === Infinity || v === Infinity ? Infinity : u !== u || v !== v ? NaN : 0;
    return;
  }
  const r = menor / mayor;
  medida[0] = Math.sqrt(r * r + 1) * mayor;
}

export function hipotenusa(a: number, b: number): number {
  medida[0] = a;
  medida[1] = b;
  hipotenusaEnMedida();
  return medida[0];
}

/** Leaves the distance from p to q in medida[0]. */
export function medirDistancia(p: Punto, q: Punto): void {
  medida[0] = q.x - p.x;
  medida[1] = q.z - p.z;
  hipotenusaEnMedida();
}

export function distancia(p: Punto, q: Punto): number {
  medirDistancia(p, q);
  return medida[0];
}

/** Leaves the heading from p to q in medida[0]; 0 points toward +z. */
export function medirRumbo(p: Punto, q: Punto): void {
  trig[0] = q.x - p.x;
  trig[1] = q.z - p.z;
  rumboEnTrig();
  medida[0] = trig[0];
}

export function rumboHacia(p: Punto, q: Punto): number {
  medirRumbo(p, q);
  return medida[0];
}

/** Turns p to face q. */
export function apuntar(p: Orientado, q: Punto): void {
  medirRumbo(p, q);
  p.a = medida[0];
}

/** Moves p by medida[1] along the heading medida[0]. */
export function desplazar(p: Punto): void {
  const a = medida[0];
  const v = medida[1];
  trig[0] = a;
  senoYCosenoEnTrig();
  p.x = p.x + trig[0] * v;
  p.z = p.z + trig[1] * v;
}

/** Moves p by v along the heading a. */
export function mover(p: Punto, a: number, v: number): void {
  medida[0] = a;
  medida[1] = v;
  desplazar(p);
}

/** Pulls a point back inside the arena; true when it had crossed the edge. */
export function limitar(p: Punto): boolean {
  medida[0] = p.x / SEMI_X;
  medida[1] = p.z / SEMI_Z;
  hipotenusaEnMedida();
  const s = medida[0];
  if (s > 1) {
    p.x = p.x / s;
    p.z = p.z / s;
    return true;
  }
  return false;
}
