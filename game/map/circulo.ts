// The golden ring that closes around the hero when play starts and stays
// closed while a flash shows the walls.
import { H, suave, W } from "../maze";
import { centroViajeroY, escalaViajero, type Posicion } from "./heroe";
import { chispa } from "./luz";
import { movimientoReducido } from "./movimiento";

/** Radius and opacity of the ring at a progress 0–1. */
export function anilloInicial(
  p: Posicion,
  pequeno: boolean,
  avance: number,
  s = 1,
  reducido = movimientoReducido(),
): { x: number; y: number; radio: number; alfa: number } {
  const tam = escalaViajero(pequeno) * s;
  const x = p.x;
  const y = centroViajeroY(p, pequeno, s);
  const final = 22 * tam;
  // Starts inside the map even for a hero near its edge.
  const inicial = Math.max(0, Math.min(pequeno ? 190 : 174, x - 10, W - x - 10, y - 10, H - y - 10));
  const cierre = reducido ? 1 : suave((avance - 0.06) / 0.63);
  return { x, y, radio: Math.max(0, inicial + (final - inicial) * cierre), alfa: 1 - suave((avance - 0.76) / 0.24) };
}

export function circuloInicial(g: CanvasRenderingContext2D, p: Posicion, pequeno: boolean, avance: number, s = 1): void {
  const { x, y, radio, alfa } = anilloInicial(p, pequeno, avance, s);
  if (alfa <= 0) return;
  const banda = pequeno ? 5 : 3;
  g.save();
  g.globalAlpha = alfa;
  g.beginPath();
  g.arc(x, y, radio, 0, 2 * Math.PI);
  g.lineWidth = banda + 4;
  g.strokeStyle = "#160e21b0";
  g.stroke();
  g.shadowColor = "#ffac2f";
  g.shadowBlur = pequeno ? 14 : 9;
  g.lineWidth = banda + 1;
  g.strokeStyle = "#ffb43b";
  g.stroke();
  g.lineWidth = banda - 1;
  g.strokeStyle = "#fff6bf";
  g.stroke();
  const punta = pequeno ? 13 : 9;
  chispa(g, x, y - radio, punta, "#fff9d4");
  chispa(g, x + radio, y, punta, "#fff9d4");
  chispa(g, x, y + radio, punta, "#fff9d4");
  chispa(g, x - radio, y, punta, "#fff9d4");
  g.restore();
}
