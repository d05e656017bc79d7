// The arena camera: eased distance, height, look point and drift, from the
// duel record and the time. Pure: the same inputs give the same camera.
import type { DueloCnosos, EventoCnosos } from "../../rules";
import { suave } from "./suave";

export interface Camara {
  /** Eased distance W, height Y, look point (H, N) and sideways drift. */
  W: number;
  Y: number;
  H: number;
  N: number;
  deriva: number;
  ultimo: number;
  primero: boolean;
  /** Results of the last move. */
  pos: Float64Array;
  mira: Float64Array;
  /** Vertical field of view, radians. */
  fov: number;
}

export interface OpcionesCamara {
  reducido: boolean;
  respaldo: boolean;
  repeticion: boolean;
}

export function nuevaCamara(): Camara {
  return {
    W: 7.46,
    Y: 1.72,
    H: 0,
    N: 0,
    deriva: 0,
    ultimo: 0,
    primero: true,
    pos: new Float64Array(3),
    mira: new Float64Array(3),
    fov: (40 * Math.PI) / 180,
  };
}

const tiposPulso = new Set(["temblor", "desvio", "muro", "bloqueo", "ira"]);

/** The impact pulse P: the latest event with a number or of a striking kind, fading over 17 steps. */
export function pulsoDe(d: DueloCnosos): number {
  const lista: readonly EventoCnosos[] = Array.isArray(d.eventos) ? d.eventos : [];
  for (let k = lista.length - 1; k >= 0; k--) {
    const e = lista[k];
    if (!e) continue;
    if (e.n > 0 || tiposPulso.has(e.tipo)) return Math.max(0, 1 - (d.t - e.t) / 17);
  }
  return 0;
}

/** Thunder strength k while the hero calls it. */
export function truenoDe(d: DueloCnosos): number {
  const h = d.h;
  if (h.accion !== "trueno") return 0;
  return suave(h.f / 21) * (1 - suave((h.f - 31) / 30));
}

function numero(v: number, otro: number): number {
  return Number.isFinite(v) ? v : otro;
}

/** Eases the camera to the record at T seconds (Δ since the last frame) for aspect A. */
export function moverCamara(c: Camara, d: DueloCnosos, T: number, delta: number, A: number, o: OpcionesCamara): Camara {
  const aspecto = A > 0 && Number.isFinite(A) ? A : 16 / 9;
  const m = suave(numero(d.fin, 0) / 62);
  const hx = numero(d.h.x, 0),
    hz = numero(d.h.z, 0),
    bx = numero(d.b.x, 0),
    bz = numero(d.b.z, 0);
  const hy = numero(d.h.y, 0);
  if (o.respaldo) {
    // a fixed view, so that the painted background stays valid
    c.W = 11.5;
    c.Y = 4.1;
    c.H = 0;
    c.N = 0;
    c.deriva = 0;
    c.pos[0] = 0;
    c.pos[1] = c.Y;
    c.pos[2] = c.W;
    c.mira[0] = 0;
    c.mira[1] = 1.42;
    c.mira[2] = 0;
    c.fov = 2 * Math.atan(Math.tan((20 * Math.PI) / 180) * Math.max(1, 1.33 / aspecto));
    c.primero = false;
    return c;
  }
  const r = 1 - Math.exp(-8 * Math.max(0, numero(delta, 0)));
  const P = pulsoDe(d);
  let dW: number, dH: number, dN: number, dY: number, dD: number;
  if (d.modo === "listo") {
    dW = 7.55 * Math.max(1, 1.19 / aspecto);
    dH = 0;
    dN = 0;
    dY = 1.65;
    dD = 0.021 * Math.sin(0.37 * T);
  } else {
    const dx = Math.abs(hx - bx);
    const dz = Math.abs(hz - bz);
    dW = Math.max(7.55 + 0.45 * dz, ((dx + 3.65) * 1.47) / aspecto);
    const b = d.b;
    if (b.accion === "salto" && b.f < (b.inicio ?? 0)) dW += 0.97;
    if (!o.reducido) dW -= 0.76 * m + 0.3 * P;
    dH = 0.47 * (hx + bx);
    dN = 0.46 * (hz + bz);
    dY = 3.17 + 0.55 * dz;
    dD = 0.09 * Math.sin(0.67 * T) + 0.32 * m;
  }
  if (o.reducido) dD = 0;
  if (c.primero || T === 0) {
    c.W = 7.55 * Math.max(1, 1.19 / aspecto);
    c.primero = false;
  }
  c.W += (dW - c.W) * r;
  c.H += (dH - c.H) * r;
  c.N += (dN - c.N) * r;
  c.Y += (dY - c.Y) * r;
  c.deriva += (dD - c.deriva) * r;
  const sacudida = o.reducido ? 0 : 0.076 * P;
  const z = o.reducido ? 0 : truenoDe(d) * (1 - m);
  const lado = c.deriva + 0.15 * z + (o.repeticion && !o.reducido ? 0.32 * Math.cos(0.011 * d.t) : 0);
  c.pos[0] = c.H + lado * c.W;
  c.pos[1] = c.Y + Math.sin(111 * T) * sacudida - 0.86 * z;
  c.pos[2] = c.N + c.W - 0.43 * z;
  c.mira[0] = c.H + Math.cos(129 * T) * sacudida;
  c.mira[1] = 1.42 + (d.modo === "listo" ? 0 : 0.31) + 0.21 * hy;
  c.mira[2] = c.N;
  c.fov = (40 * Math.PI) / 180;
  return c;
}
