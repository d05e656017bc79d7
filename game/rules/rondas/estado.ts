// Building the planning state and the distance fields it caches.
import type { Rejilla } from "../caceria/rejilla";
import { estadoDe, guardarEstado, type Campo, type EstadoRondas } from "./memoria";

export const LEJOS = 32767;
const CAMPOS_GUARDADOS = 10;

function crearEstado(r: Rejilla): EstadoRondas {
  const { ancho, alto, suelo } = r;
  const total = suelo.length;
  const grado = new Uint8Array(total);
  // Empty slots point at an extra cell past the plan, which every field marks as
  // reached: the search then tests four slots without looking at the degree.
  const salidas = new Uint16Array(total * 4).fill(total);
  for (let j = 1; j < alto - 1; j++) {
    for (let i = 1; i < ancho - 1; i++) {
      const p = j * ancho + i;
      if (suelo[p] !== 1) continue;
      let n = 0;
      for (const v of [p + 1, p - 1, p + ancho, p - ancho]) if (suelo[v] === 1) salidas[p * 4 + n++] = v;
      grado[p] = n;
    }
  }
  return {
    ancho,
    alto,
    suelo,
    grado,
    salidas,
    distancias: new Map(),
    tick: 0,
    memoria: [],
    pasado: new Map(),
    marca: new Uint32Array(total),
    nivel: new Int16Array(total),
    cola: new Uint16Array(total + 1),
    sello: 0,
  };
}

function mismoSuelo(a: Uint8Array, b: Uint8Array): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let k = 0; k < a.length; k++) if (a[k] !== b[k]) return false;
  return true;
}

/** The record's planning state for this plan, made on its first round. */
export function estadoPara(c: object, r: Rejilla): EstadoRondas {
  const e = estadoDe(c);
  if (e && e.ancho === r.ancho && mismoSuelo(e.suelo, r.suelo)) {
    e.suelo = r.suelo;
    return e;
  }
  const nuevo = crearEstado(r);
  guardarEstado(c, nuevo);
  return nuevo;
}

/** A fresh stamp for a search over the scratch arrays. */
export function sellar(e: EstadoRondas): number {
  if (e.sello >= 0xfffffffe) {
    e.marca.fill(0);
    e.sello = 0;
  }
  return ++e.sello;
}

function empezarCampo(origen: number, c: Campo): void {
  const { d, cola } = c;
  d.fill(-1);
  const tope = d.length - 1;
  d[tope] = 0;
  c.cabeza = 0;
  c.fin = 0;
  if (origen < 0 || origen >= tope) return;
  d[origen] = 0;
  cola[0] = origen;
  c.fin = 1;
}

// Breadth-first steps without branches in the inner part: a slot is queued and
// written only when its distance is still −1, chosen by the sign bit; empty
// slots lead to the extra cell, which stays at 0. The four slots are written
// out one by one on purpose: this is the hot loop of a round, and a loop or a
// helper call here costs half again as much.
function extender(salidas: Uint16Array, c: Campo, buscado: number): void {
  const { d, cola } = c;
  let { cabeza, fin } = c;
  while (cabeza < fin && d[buscado]! < 0) {
    const p = cola[cabeza++]!;
    // −1 + (d[p] + 2) = d[p] + 1
    const salto = d[p]! + 2;
    const base = p << 2;
    let v = salidas[base]!;
    let previa = d[v]!;
    let nueva = (previa >> 15) & 1;
    d[v] = previa + nueva * salto;
    cola[fin] = v;
    fin += nueva;
    v = salidas[base + 1]!;
    previa = d[v]!;
    nueva = (previa >> 15) & 1;
    d[v] = previa + nueva * salto;
    cola[fin] = v;
    fin += nueva;
    v = salidas[base + 2]!;
    previa = d[v]!;
    nueva = (previa >> 15) & 1;
    d[v] = previa + nueva * salto;
    cola[fin] = v;
    fin += nueva;
    v = salidas[base + 3]!;
    previa = d[v]!;
    nueva = (previa >> 15) & 1;
    d[v] = previa + nueva * salto;
    cola[fin] = v;
    fin += nueva;
  }
  c.cabeza = cabeza;
  c.fin = fin;
}

/**
 * The distance field from `origen`, cached; `refrescar` moves it to the newest
 * place so fields needed all round outlive the evictions made during it.
 */
export function campo(e: EstadoRondas, origen: number, capacidad: number, refrescar = false): Campo {
  const guardado = e.distancias.get(origen);
  if (guardado) {
    if (refrescar) {
      e.distancias.delete(origen);
      e.distancias.set(origen, guardado);
    }
    return guardado;
  }
  let c: Campo;
  if (e.distancias.size >= Math.max(CAMPOS_GUARDADOS, capacidad)) {
    const [viejo, reuso] = e.distancias.entries().next().value as [number, Campo];
    e.distancias.delete(viejo);
    c = reuso;
  } else {
    const celdas = e.grado.length + 1;
    c = { d: new Int16Array(celdas), cola: new Uint16Array(celdas + 1), cabeza: 0, fin: 0 };
  }
  empezarCampo(origen, c);
  e.distancias.set(origen, c);
  return c;
}

/** Walking distance from the field's source to p; LEJOS when p cannot be reached. */
export function lejania(e: EstadoRondas, c: Campo, p: number): number {
  let v = c.d[p];
  if (v === undefined) return LEJOS;
  if (v < 0 && c.cabeza < c.fin) {
    extender(e.salidas, c, p);
    v = c.d[p]!;
  }
  return v < 0 ? LEJOS : v;
}
