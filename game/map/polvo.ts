// Motes drifting over the starry sky.
import { aleatorio, H, W } from "../maze";
import { chispa, halo, lienzo } from "./luz";
import type { Zona } from "./zonasVivas";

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

// Each mote's glow and spark never change shape, only place and brightness:
// drawn once into a small stamp, then stamped each frame.
interface Estampa {
  superficie: HTMLCanvasElement;
  centro: number;
}

const estampas = new WeakMap<Mota, Estampa>();

function estampaDeMota(m: Mota): Estampa {
  let e = estampas.get(m);
  if (!e) {
    const radio = 4 + 5 * m.r;
    const centro = Math.ceil(radio) + 1;
    const superficie = lienzo(2 * centro, 2 * centro);
    const g = superficie.getContext("2d")!;
    g.globalCompositeOperation = "lighter";
    const calida = m.r > 0.8;
    halo(g, centro, centro, radio, calida ? "255,158,42" : "74,173,251", 0.38);
    chispa(g, centro, centro, 1 + 2.6 * m.r, calida ? "#ffe995" : "#80eafb");
    e = { superficie, centro };
    estampas.set(m, e);
  }
  return e;
}

// Runs `cada` for each mote bright enough at clock t, with its place and
// alpha; no list is built, since the sky is drawn on every frame.
function recorrerMotas(polvo: readonly Mota[], t: number, cada: (mota: Mota, u: number, v: number, alfa: number) => void): void {
  for (const mota of polvo) {
    const a = brilloDeMota(mota, t);
    if (a < 0.42) continue;
    cada(mota, mota.x + 13 * Math.cos(mota.f + 0.35 * t), mota.y + 11 * Math.sin(mota.f + 0.61 * t), (a - 0.42) * 1.26);
  }
}

/** Where and how bright each mote shows at clock t; dim ones are left out. */
export function motasVisibles(polvo: readonly Mota[], t: number): Array<{ mota: Mota; u: number; v: number; alfa: number }> {
  const visibles: Array<{ mota: Mota; u: number; v: number; alfa: number }> = [];
  recorrerMotas(polvo, t, (mota, u, v, alfa) => visibles.push({ mota, u, v, alfa }));
  return visibles;
}

function fuera(x: number, y: number, lado: number, zonas: readonly Zona[]): boolean {
  return zonas.every((z) => x >= z.x + z.ancho || y >= z.y + z.alto || x + lado <= z.x || y + lado <= z.y);
}

/** Draws the motes (only those that reach into `zonas`, when given); the caller has set additive compositing. */
export function dibujarPolvo(g: CanvasRenderingContext2D, polvo: readonly Mota[], t: number, zonas: readonly Zona[] | null = null): void {
  recorrerMotas(polvo, t, (mota, u, v, alfa) => {
    const { superficie, centro } = estampaDeMota(mota);
    // whole pixels: a copy at a fraction of a pixel costs a filtered stretch
    const x = Math.round(u) - centro;
    const y = Math.round(v) - centro;
    if (zonas && fuera(x, y, 2 * centro, zonas)) return;
    g.globalAlpha = alfa;
    g.drawImage(superficie, x, y);
  });
  g.globalAlpha = 1;
}
