// The hunt's pieces on the live map layer: shields on the floor, the ring of
// a spent shield and the minotaurs gliding between points.
import type { Posicion } from "../heroe";
import { chispa, halo } from "../luz";
import { escudo } from "./escudo";
import { dibujarToro } from "./toro";

/** What the drawing reads of the running game and the hunt. */
export interface EscenaDeCaza {
  espadas: readonly number[];
  bestias: readonly number[];
  cerca: boolean;
  /** Points before the minotaurs' last move, the time of that move, and the ring's end (ms). */
  camino: readonly number[];
  ultimo: number;
  impacto: number;
  ahora: number;
  reducido: boolean;
  punto(id: number): { x: number; y: number } | undefined;
  visible(id: number): boolean;
  /** The shield Zeus is dragging, drawn by him instead. */
  arrastrado(id: number): boolean;
}

export const duracionPaso = 300;
export const duracionAnillo = 540;
const alcanceEnSombra = 310;

function suavizar(u: number): number {
  const a = Math.min(1, Math.max(0, u));
  return a * a * (3 - 2 * a);
}

function escudosEnSuelo(g: CanvasRenderingContext2D, e: EscenaDeCaza, s: number, pulso: number): void {
  for (const id of e.espadas) {
    if (e.arrastrado(id)) continue;
    const p = e.punto(id);
    if (!p) continue;
    const visto = e.visible(id);
    g.save();
    g.translate(p.x, p.y);
    g.scale(s, s);
    if (visto) {
      g.fillStyle = "#090f23a0";
      g.beginPath();
      g.ellipse(0, 2, 19, 5, 0, 0, 2 * Math.PI);
      g.fill();
      g.translate(0, -19 + 2 * pulso);
    } else {
      g.scale(0.73, 0.73);
    }
    halo(g, 0, 0, 42 + 5 * pulso, "20,218,255", 0.58);
    escudo(g, !visto);
    if (visto) chispa(g, -13, -13, 5 + 2 * pulso, "#ffffff");
    g.restore();
  }
}

function anillo(g: CanvasRenderingContext2D, e: EscenaDeCaza, p: Posicion, s: number): void {
  if (e.reducido) return;
  const r = (e.impacto - e.ahora) / duracionAnillo;
  if (!(r > 0)) return;
  g.save();
  g.translate(p.x, p.y - 21 * s);
  g.scale(s, s);
  g.globalAlpha = Math.min(1, r);
  halo(g, 0, 0, 67, "81,233,255", 0.78);
  g.beginPath();
  g.arc(0, 0, 64 - 36 * Math.min(1, r), 0, 2 * Math.PI);
  g.strokeStyle = "#c3ffff";
  g.lineWidth = 4 * r;
  g.stroke();
  g.restore();
}

function minotauro(g: CanvasRenderingContext2D, x: number, y: number, s: number, t: number, mini: boolean, anda: boolean): void {
  g.save();
  g.translate(x, y);
  g.scale(s, s);
  halo(g, 0, -27, 63, "255,48,16", 0.59);
  g.fillStyle = "#0b041db0";
  g.beginPath();
  g.ellipse(0, 0, 32, 9, 0, 0, 2 * Math.PI);
  g.fill();
  const k = mini ? 2.95 : 2.72;
  g.scale(k, k);
  g.fillStyle = "#251725";
  for (const [lado, x0] of [
    [-1, -7],
    [1, 1],
  ] as const) {
    const corta = anda && Math.sin(12 * t) * lado > 0;
    g.fillRect(x0, -5, 6, corta ? 4 : 6);
  }
  g.translate(-13, -26 + 0.5 * Math.sin(5 * t));
  dibujarToro(g);
  g.restore();
}

function minotauros(g: CanvasRenderingContext2D, e: EscenaDeCaza, p: Posicion, t: number, mini: boolean, s: number): void {
  const a = suavizar((e.ahora - e.ultimo) / duracionPaso);
  const anda = a < 1;
  e.bestias.forEach((id, i) => {
    const aqui = e.punto(id);
    if (!aqui) return;
    if (!e.visible(id) && !(e.cerca && Math.hypot(aqui.x - p.x, aqui.y - p.y) <= alcanceEnSombra * s)) return;
    const antes = (e.camino[i] !== undefined && e.punto(e.camino[i]!)) || aqui;
    minotauro(g, antes.x + (aqui.x - antes.x) * a, antes.y + (aqui.y - antes.y) * a, s, t, mini, anda);
  });
}

/** The hunt's pieces for the running game; p is the own hero's drawn position. */
export function dibujarCaza(g: CanvasRenderingContext2D, e: EscenaDeCaza, p: Posicion, t: number, mini: boolean, s: number): void {
  const pulso = Math.sin(3 * t);
  escudosEnSuelo(g, e, s, pulso);
  anillo(g, e, p, s);
  minotauros(g, e, p, t, mini, s);
}
