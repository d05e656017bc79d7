// The engine's pure decisions: the theme's light, the drawing-buffer size,
// the field of view and the dynamic resolution scale.

export interface LuzDelTema {
  /** Sky light, linear RGB. */
  cielo: [number, number, number];
  /** Fog colour, linear RGB. */
  niebla: [number, number, number];
  /** Clear colour when lit. */
  fondo: number;
}

const luces: Readonly<Record<string, LuzDelTema>> = {
  olimpo: { cielo: [0.185, 0.359, 0.55], niebla: [0.05, 0.114, 0.168], fondo: 0x96aebe },
  bosque: { cielo: [0.39, 0.52, 0.43], niebla: [0.087, 0.157, 0.138], fondo: 0xaccec7 },
  hades: { cielo: [0.49, 0.217, 0.221], niebla: [0.207, 0.047, 0.033], fondo: 0xbd6446 },
};

/** The light of a theme; an unknown theme takes Olympus's. */
export function luzDelTema(tema: string): LuzDelTema {
  return luces[tema] ?? luces.olimpo;
}

export const presupuestoPixeles = 2_073_600;
export const presupuestoSoftware = 345_600;

/** Drawing-buffer pixel ratio for a canvas of w × h CSS pixels. */
export function proporcionPixeles(w: number, h: number, dpr: number, software: boolean, escala: number): number {
  const presupuesto = software ? presupuestoSoftware : presupuestoPixeles;
  return Math.min(dpr, Math.sqrt(presupuesto / Math.max(1, w * h))) * escala;
}

/** Vertical field of view in degrees; narrow canvases see wider, never above 99°. */
export function campoVisual(w: number, h: number, base = 68): number {
  return Math.min(99, base + Math.max(0, 1.52 - w / h) * 22);
}

/** Frame-time bookkeeping of the dynamic resolution. */
export interface Resolucion {
  escala: number;
  promedio: number;
  cuadro: number;
}

export function resolucionInicial(): Resolucion {
  return { escala: 1, promedio: 16, cuadro: 0 };
}

/**
 * One frame of `dt` seconds: cycles of 56 frames, averaging from the 10th on;
 * at the cycle's end a slow average lowers the scale, a fast one raises it.
 */
export function ajustarResolucion(r: Resolucion, dt: number): void {
  r.cuadro += 1;
  if (r.cuadro >= 10) r.promedio = 0.92 * r.promedio + 0.08 * dt * 1000;
  if (r.cuadro < 56) return;
  if (r.promedio > 35) r.escala = Math.max(0.58, r.escala - 0.14);
  else if (r.promedio < 19) r.escala = Math.min(1, r.escala + 0.08);
  r.cuadro = 0;
  r.promedio = 16;
}

/** Strength of the hand torch: a flash, the strong lantern, or the plain one. */
export function claridad(flash: boolean, potente: boolean): number {
  return flash ? 23 : potente ? 8.7 : 4.15;
}

/** Flicker of the hand torch at scene time τ, or 0 in the dark. */
export function encendido(tau: number, lit: boolean): number {
  return lit ? 0.97 + 0.05 * Math.sin(14 * tau) + 0.043 * Math.sin(27.1 * tau) : 0;
}
