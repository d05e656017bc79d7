// Watching the recorded seconds again: the position, the speed, and the
// replay's own copy of the record re-simulated from the nearest snapshot.
import { Cnosos, type DueloCnosos } from "../../rules";
import { copiarDuelo, clonarDuelo } from "./copia";
import type { Fragmento, Grabacion } from "./grabacion";

export interface Cine {
  t: number;
  ritmo: 0.5 | 1;
  corre: boolean;
  visto: number;
  ancho: number;
  alto: number;
  fragmento: Fragmento | null;
  d: DueloCnosos | null;
  desde: number;
  hasta: number;
}

/** A replay from the oldest snapshot to the recorded duel's last step, or null with nothing recorded. */
export function abrirCine(g: Grabacion): Cine | null {
  if (!g.origen || g.cuantos === 0) return null;
  const desde = g.fragmento(0).desde;
  return { t: desde, ritmo: 0.5, corre: true, visto: -1, ancho: -1, alto: -1, fragmento: null, d: null, desde, hasta: Math.max(desde, g.origen.t) };
}

/** Moves the replay on by a frame's time; stops at the end. */
export function correrCine(c: Cine, ms: number): void {
  if (!c.corre) return;
  const tiempo = Number.isFinite(ms) ? Math.max(0, ms) : 0;
  c.t = Math.min(c.hasta, c.t + tiempo * 0.06 * c.ritmo);
  if (c.t >= c.hasta) c.corre = false;
}

export function alFinal(c: Cine): boolean {
  return c.t >= c.hasta;
}

/** Jumps to a step (the slider), stopping the playback. */
export function saltarCine(c: Cine, paso: number): void {
  c.corre = false;
  c.t = Math.min(c.hasta, Math.max(c.desde, Number.isFinite(paso) ? paso : c.desde));
}

/**
 * The replay's record at step `paso`: from a fresh copy of the fragment's
 * snapshot when the fragment changed or the copy is already past it, then
 * stepped with the recorded words. Null when no fragment holds the step.
 */
export function posicionar(c: Cine, g: Grabacion, paso: number): DueloCnosos | null {
  const f = g.buscar(paso);
  if (!f) return null;
  if (!c.d) c.d = clonarDuelo(f.inicio);
  if (c.fragmento !== f || c.d.t > paso) {
    copiarDuelo(c.d, f.inicio);
    c.fragmento = f;
  }
  const d = c.d;
  while (d.t < paso && d.modo === "lucha") {
    const k = d.t - f.desde;
    if (k < 0 || k >= f.n) break;
    Cnosos.paso(d, f.teclas[k]!);
  }
  return d;
}
