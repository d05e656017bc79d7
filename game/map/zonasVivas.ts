// On a still map only the flames, the hero's breath, the altars' and the
// temple's pulses and the drifting motes change. A whole-map repaint costs the
// page far more than the rest of the frame together, so a still frame repaints
// the flames (and the hero when his pose changed) in their own boxes, one
// altar or the temple in turn and, every other frame, one band of the map for
// the motes: the page repaints a small part of the map.
import { H, W, type Pixel } from "../maze";
import { escalaViajero } from "./heroe";

export interface Zona {
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

/** Bands the slow glows are refreshed in, one every `CADA_FRANJA` still frames. */
export const FRANJAS = 12;
export const CADA_FRANJA = 2;

/** Most boxes of flames and hero one frame repaints; more take turns. */
export const TOPE_DE_CAJAS = 3;

// whole pixels outward, inside the map; null when nothing is left
function recortar(x0: number, y0: number, x1: number, y1: number): Zona | null {
  const a = Math.max(0, Math.floor(x0));
  const b = Math.max(0, Math.floor(y0));
  const c = Math.min(W, Math.ceil(x1));
  const d = Math.min(H, Math.ceil(y1));
  return c > a && d > b ? { x: a, y: b, ancho: c - a, alto: d - b } : null;
}

/** The box of a flame's glow (radius 48 s) and of its embers (up to 46 s above). */
export function zonaDeLlama(l: Pixel, s: number): Zona | null {
  const r = 50 * s + 3;
  return recortar(l.x - r, l.y - r, l.x + r, l.y + r);
}

/** The box of an altar's light or glow (radius up to 61 at scale max(0.43, s)). */
export function zonaDeAltar(a: { x: number; y: number }, s: number): Zona | null {
  const r = 64 * Math.max(0.43, s) + 4;
  return recortar(a.x - r, a.y - r, a.x + r, a.y + r);
}

/**
 * The box of the hero drawn at scale `escala`: his lantern's glow (radius
 * 121 escala, beside him and rising as he breathes), the sprite and the badge.
 */
export function zonaDelHeroe(p: { x: number; y: number }, escala: number, mini: boolean): Zona | null {
  const tam = escalaViajero(mini) * escala;
  const ancho = 121 * escala + 14 * tam + 4;
  return recortar(p.x - ancho, p.y - 121 * escala - 40 * tam - 4, p.x + ancho, p.y + 121 * escala + 8 * tam + 4);
}

/** The box of a hunt piece: a shield bobbing over its shadow, a minotaur. */
export function zonaDePieza(p: { x: number; y: number }, s: number): Zona | null {
  const r = 72 * Math.max(0.5, s) + 4;
  return recortar(p.x - r, p.y - 1.4 * r, p.x + r, p.y + 0.6 * r);
}

/** The box of a round glow. */
export function zonaDeBrillo(b: { x: number; y: number; r: number }): Zona | null {
  return recortar(b.x - b.r, b.y - b.r, b.x + b.r, b.y + b.r);
}

/** Band `turno` of the map, full width. */
export function franja(turno: number, franjas = FRANJAS): Zona {
  const k = ((Math.trunc(turno) % franjas) + franjas) % franjas;
  const y0 = Math.floor((k * H) / franjas);
  const y1 = Math.floor(((k + 1) * H) / franjas);
  return { x: 0, y: y0, ancho: W, alto: y1 - y0 };
}

function tocan(a: Zona, b: Zona): boolean {
  return a.x <= b.x + b.ancho && b.x <= a.x + a.ancho && a.y <= b.y + b.alto && b.y <= a.y + a.alto;
}

function contiene(a: Zona, b: Zona): boolean {
  return b.x >= a.x && b.y >= a.y && b.x + b.ancho <= a.x + a.ancho && b.y + b.alto <= a.y + a.alto;
}

function envolver(a: Zona, b: Zona): Zona {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, ancho: Math.max(a.x + a.ancho, b.x + b.ancho) - x, alto: Math.max(a.y + a.alto, b.y + b.alto) - y };
}

/** Boxes that overlap or touch joined into one, until no two do. */
export function unir(zonas: readonly (Zona | null)[]): Zona[] {
  const hechas = zonas.filter((z): z is Zona => z !== null).map((z) => ({ ...z }));
  for (let cambio = true; cambio;) {
    cambio = false;
    for (let i = 0; i < hechas.length && !cambio; i++) {
      for (let j = i + 1; j < hechas.length; j++) {
        if (!tocan(hechas[i]!, hechas[j]!)) continue;
        hechas[i] = envolver(hechas[i]!, hechas[j]!);
        hechas.splice(j, 1);
        cambio = true;
        break;
      }
    }
  }
  return hechas;
}

/**
 * What one still frame repaints: the flames and the hero, a few boxes at a
 * time (the page repaints many scattered boxes as their bounding box), one
 * altar in turn, and every `CADA_FRANJA` turns a band of the map.
 */
export function zonasDelCuadro(o: {
  llamas: readonly Pixel[];
  altares: readonly { x: number; y: number }[];
  /** the temple's pulsing glow, if any */
  templo: { x: number; y: number; r: number } | null;
  /** hunt pieces standing on the map (shields, minotaurs) */
  piezas?: readonly { x: number; y: number }[];
  s: number;
  heroe: { x: number; y: number } | null;
  escala: number;
  mini: boolean;
  turno: number;
}): Zona[] {
  const turno = Math.max(0, Math.trunc(o.turno));
  const delHeroe = o.heroe ? zonaDelHeroe(o.heroe, o.escala, o.mini) : null;
  const vivas = unir([...o.llamas.map((l) => zonaDeLlama(l, o.s)), delHeroe]);
  // the hero's box is asked for only when he changed: it never waits its turn
  const fija = delHeroe ? vivas.findIndex((z) => contiene(z, delHeroe)) : -1;
  const cajas = fija >= 0 ? vivas.splice(fija, 1) : [];
  const n = vivas.length;
  const lugares = TOPE_DE_CAJAS - cajas.length;
  const desde = n > lugares ? (turno * lugares) % n : 0;
  cajas.push(...(n > lugares ? Array.from({ length: lugares }, (_, i) => vivas[(desde + i) % n]!) : vivas));
  const pulsos = unir([
    ...o.altares.map((a) => zonaDeAltar(a, o.s)),
    ...(o.piezas ?? []).map((p) => zonaDePieza(p, o.s)),
    o.templo ? zonaDeBrillo(o.templo) : null,
  ]);
  if (pulsos.length > 0) cajas.push(pulsos[turno % pulsos.length]!);
  if (turno % CADA_FRANJA === 0) cajas.push(franja(turno / CADA_FRANJA));
  return cajas;
}
