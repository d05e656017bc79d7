// Synthesis of one effect into a mono buffer: band-passed noise layers, and
// for three effects the bronze, gust and sparks on top. Pure: the caller
// brings the sample rate and the noise, so the same draws give the same sound.
// The work comes in steps (`pasosDeLlenar`) so a page can spread it over idle
// moments; run to the end at once or step by step, the samples are the same.
import type { Azar } from "../maze";
import { agotar, aireMetalico, chispasYRafaga, porTramos, type Pasos } from "./sintesisAire";
import { capasDeSonidos, duracionMinima, type Capa } from "./sonidosTabla";

export type { Azar };

/** Length in seconds of an effect's buffer; 0 for an unknown name. */
export function duracionDe(nombre: string): number {
  const capas = capasDeSonidos[nombre];
  if (!capas) return 0;
  let fin = duracionMinima[nombre] ?? 0;
  for (const [inicio, d] of capas) fin = Math.max(fin, inicio + d);
  return fin;
}

/** Samples of an effect's buffer at `hz`; the tiny guard keeps 0.018 + 0.105 from rounding up a sample. */
export function longitudDe(nombre: string, hz: number): number {
  return Math.ceil(hz * duracionDe(nombre) - 1e-7);
}

// Two one-pole low-passes; their difference is the noise between the cut-offs.
function* sumarCapa(destino: Float32Array, capa: Capa, hz: number, azar: Azar): Pasos {
  const [inicio, d, bajo, alto, fuerza, ataque] = capa;
  const k = 1 - Math.exp((-2 * Math.PI * bajo) / hz);
  const l = 1 - Math.exp((-2 * Math.PI * alto) / hz);
  const base = Math.floor(inicio * hz);
  const n = Math.min(Math.floor(d * hz), destino.length - base);
  let g = 0;
  let a = 0;
  for (const [desde, hasta] of porTramos(n)) {
    for (let i = desde; i < hasta; i++) {
      const t = i / hz;
      const r = 2 * azar() - 1;
      g += (r - g) * k;
      a += (r - a) * l;
      const nivel = Math.min(1, t / ataque) * Math.exp((-4.8 * Math.max(0, t - ataque)) / (d - ataque)) * (1 - t / d);
      destino[base + i]! += (a - g) * nivel * fuerza;
    }
    yield;
  }
}

/**
 * Fills `destino` (zeroed first) with the named effect; false for an unknown
 * name. `destino` should hold `longitudDe(nombre, hz)` samples.
 */
export function llenar(destino: Float32Array, nombre: string, hz: number, azar: Azar): boolean {
  const pasos = pasosDeLlenar(destino, nombre, hz, azar);
  if (!pasos) return false;
  agotar(pasos);
  return true;
}

/**
 * The same work as `llenar` in steps of a few thousand samples each; null for
 * an unknown name. `destino` is complete once the steps are done.
 */
export function pasosDeLlenar(destino: Float32Array, nombre: string, hz: number, azar: Azar): Pasos | null {
  const capas = capasDeSonidos[nombre];
  if (!capas || !(hz > 0)) return null;
  return (function* () {
    destino.fill(0);
    for (const capa of capas) yield* sumarCapa(destino, capa, hz, azar);
    if (nombre === "escudo") yield* aireMetalico(destino, hz, azar);
    else if (nombre === "altar" || nombre === "olimpo") yield* chispasYRafaga(destino, hz, azar);
  })();
}

/** A new buffer holding the named effect, or null for an unknown name. */
export function sintetizar(nombre: string, hz: number, azar: Azar): Float32Array | null {
  if (!capasDeSonidos[nombre] || !(hz > 0)) return null;
  const destino = new Float32Array(longitudDe(nombre, hz));
  llenar(destino, nombre, hz, azar);
  return destino;
}
