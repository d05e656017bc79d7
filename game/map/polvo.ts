// Motes drifting over the starry sky.
import { aleatorio, H, W } from "../maze";
import { chispa, halo } from "./luz";

export interface Mota {
  x: number;
  y: number;
  /** phase, radians */
  f: number;
  /** size 0–1 */
  r: number;
  /** speed 0–1 */
  k: number;
}

export const MOTAS = 155;

export function crearPolvo(): Mota[] {
  const azar = aleatorio(37);
  const polvo: Mota[] = [];
  for (let i = 0; i < MOTAS; i++) {
    const x = azar() * W;
    const y = azar() * H;
    const f = azar() * 6.28;
    const r = azar();
    const k = azar();
    polvo.push({ x, y, f, r, k });
  }
  return polvo;
}

/** Brightness of a mote at clock t; below 0.42 it is not drawn. */
export function brilloDeMota(m: Mota, t: number): number {
  return 0.5 + 0.5 * Math.sin(t * (0.5 + m.k) + m.f);
}

/** Draws the motes; the caller has set additive compositing. */
export function dibujarPolvo(g: CanvasRenderingContext2D, polvo: readonly Mota[], t: number): void {
  for (const m of polvo) {
    const a = brilloDeMota(m, t);
    if (a < 0.42) continue;
    const u = m.x + 13 * Math.cos(m.f + 0.35 * t);
    const v = m.y + 11 * Math.sin(m.f + 0.61 * t);
    g.globalAlpha = (a - 0.42) * 1.26;
    const calida = m.r > 0.8;
    halo(g, u, v, 4 + 5 * m.r, calida ? "255,158,42" : "74,173,251", 0.38);
    chispa(g, u, v, 1 + 2.6 * m.r, calida ? "#ffe995" : "#80eafb");
  }
  g.globalAlpha = 1;
}
