// What each key, pointer button, stick position and gamepad control means
// as bits of the duel's input word. Pure: the page only acts on the answers.
import { Cnosos } from "../../rules";

const b = Cnosos.teclas;

/** Key name (lower-cased) to input bits; other keys are not the duel's. */
export const mapa: Readonly<Record<string, number>> = Object.freeze({
  a: b.izq,
  d: b.der,
  w: b.arriba,
  s: b.abajo,
  arrowleft: b.izq,
  arrowright: b.der,
  arrowup: b.arriba,
  arrowdown: b.abajo,
  j: b.corte,
  k: b.fuerte,
  l: b.guardia,
  shift: b.guardia,
  " ": b.rodar,
  i: b.salto,
  q: b.rayo,
});

/** The bits of a key, 0 when the key is not the duel's. */
export function bitsDeTecla(nombre: string): number {
  const k = nombre.toLowerCase();
  return Object.prototype.hasOwnProperty.call(mapa, k) ? (mapa[k] ?? 0) : 0;
}

/** The six action buttons in document order, with their labels. */
export const botonesDuelo = Object.freeze([
  { id: "golpear", ataque: "corte", teclado: "J", mando: "X" },
  { id: "golpeFuerte", ataque: "fuerte", teclado: "K", mando: "Y" },
  { id: "cubrir", ataque: "guardia", teclado: "L", mando: "LB" },
  { id: "eludir", ataque: "rodar", teclado: "Espacio", mando: "A" },
  { id: "saltoDuelo", ataque: "salto", teclado: "I", mando: "B" },
  { id: "iraDuelo", ataque: "rayo", teclado: "Q", mando: "RB" },
] as const);

/** The bit of a `data-ataque` name, 0 for an unknown one. */
export function bitDeAtaque(nombre: string | undefined): number {
  switch (nombre) {
    case "corte":
    case "fuerte":
    case "guardia":
    case "rodar":
    case "salto":
    case "rayo":
      return b[nombre];
    default:
      return 0;
  }
}

/** A mouse press outside the buttons: left cuts, middle guards, right is the heavy blow. */
export function bitsDeRaton(boton: number): number {
  if (boton === 0) return b.corte;
  if (boton === 1) return b.guardia;
  if (boton === 2) return b.fuerte;
  return 0;
}

/** Where the stick's knob sits and what it steers, from the pointer inside its box. */
export interface Palanca {
  bits: number;
  /** Knob offset from the box centre, in pixels. */
  x: number;
  y: number;
}

const umbralPalanca = 0.38;

export function leerPalanca(px: number, py: number, izquierda: number, arriba: number, ancho: number, alto: number, destino: Palanca): Palanca {
  const w = ancho > 0 ? ancho : 1;
  const h = alto > 0 ? alto : 1;
  const dx = (px - izquierda) / w - 0.5;
  const dz = (py - arriba) / h - 0.5;
  const r = Math.max(0.35, Math.hypot(dx, dz));
  const ux = dx / r;
  const uz = dz / r;
  let bits = 0;
  if (ux < -umbralPalanca) bits |= b.izq;
  else if (ux > umbralPalanca) bits |= b.der;
  if (uz < -umbralPalanca) bits |= b.arriba;
  else if (uz > umbralPalanca) bits |= b.abajo;
  destino.bits = Number.isFinite(ux) && Number.isFinite(uz) ? bits : 0;
  destino.x = Number.isFinite(ux) ? ux * w * 0.34 : 0;
  destino.y = Number.isFinite(uz) ? uz * h * 0.34 : 0;
  return destino;
}

/** The pause bit of the gamepad word: never passed to the simulation. */
export const bitPausa = 1024;

const umbralEje = 0.33;

/** The part of a gamepad the duel reads (the standard mapping). */
export interface MandoLeido {
  readonly buttons: ArrayLike<{ readonly pressed: boolean } | undefined>;
  readonly axes: ArrayLike<number>;
}

function pulsado(m: MandoLeido, i: number): boolean {
  return i < m.buttons.length && m.buttons[i]?.pressed === true;
}

function eje(m: MandoLeido, i: number): number {
  const v = i < m.axes.length ? m.axes[i] : 0;
  return typeof v === "number" && Number.isFinite(v) ? v : 0;
}

/** The gamepad's word, with the pause bit 1024; 0 without a pad. */
export function palabraDeMando(m: MandoLeido | null): number {
  if (!m) return 0;
  let bits = 0;
  const x = eje(m, 0);
  const y = eje(m, 1);
  if (pulsado(m, 14) || x < -umbralEje) bits |= b.izq;
  if (pulsado(m, 15) || x > umbralEje) bits |= b.der;
  if (pulsado(m, 12) || y < -umbralEje) bits |= b.arriba;
  if (pulsado(m, 13) || y > umbralEje) bits |= b.abajo;
  if (pulsado(m, 2)) bits |= b.corte;
  if (pulsado(m, 3) || pulsado(m, 7)) bits |= b.fuerte;
  if (pulsado(m, 4) || pulsado(m, 6)) bits |= b.guardia;
  if (pulsado(m, 0)) bits |= b.rodar;
  if (pulsado(m, 1)) bits |= b.salto;
  if (pulsado(m, 5)) bits |= b.rayo;
  if (pulsado(m, 9)) bits |= bitPausa;
  return bits;
}
