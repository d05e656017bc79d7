// A hero on the map: the pixel figure inside its lantern glow, or its dotted
// outline in the dark.
import { figuraEn } from "./figura";
import { halo } from "./luz";
import { bordePunteado } from "./perfil";

export interface Posicion {
  x: number;
  y: number;
}

/** Screen pixels per figure pixel before the map scale. */
export function escalaViajero(pequeno: boolean): number {
  return pequeno ? 2.54 : 1.96;
}

/** Map y of the middle of the body; p is at the feet. */
export function centroViajeroY(p: Posicion, pequeno: boolean, s: number): number {
  return p.y + (5 - 14.5 * escalaViajero(pequeno)) * s;
}

const PASOS = [0, 1, 0, -1];

/** Foot step and body lift of the figure at clock t (seconds). */
export function postura(t: number, anda: boolean): { paso: number; sube: number } {
  if (anda) {
    const f = ((Math.floor(8 * t) % 4) + 4) % 4;
    const paso = PASOS[f];
    return { paso, sube: Math.abs(paso) };
  }
  return { paso: 0, sube: Math.sin(2.8 * t) > 0.55 ? 0.5 : 0 };
}

export function viajero(
  g: CanvasRenderingContext2D,
  p: Posicion,
  t: number,
  luz: boolean,
  signo: number,
  anda: boolean,
  pequeno: boolean,
  heroe: string = "viajero",
  s = 1,
): void {
  const tam = escalaViajero(pequeno) * s;
  const { paso, sube } = postura(t, anda);
  const px = p.x;
  const py = p.y + 5 * s;
  g.save();
  if (!luz) {
    g.translate(Math.round(px), Math.round(py));
    g.scale(signo * tam, tam);
    const borde = bordePunteado(paso, sube, pequeno, heroe);
    g.lineWidth = 0.72;
    g.strokeStyle = "#050b1fde";
    g.stroke(borde);
    g.fillStyle = "#daefff";
    g.fill(borde);
    g.restore();
    return;
  }
  const bx = px + signo * 13 * tam;
  const by = py - (9 + sube + paso) * tam;
  g.globalCompositeOperation = "lighter";
  halo(g, bx, by, 121 * s, "255,125,21", 0.34);
  halo(g, bx, by, 59 * s, "255,162,40", 0.26);
  g.globalCompositeOperation = "source-over";
  g.fillStyle = "#08092099";
  g.beginPath();
  g.ellipse(px, py - 1, 13 * tam, 3.25 * tam, 0, 0, 2 * Math.PI);
  g.fill();
  figuraEn(g, Math.round(px), Math.round(py), signo * tam, tam, paso, sube, heroe);
  g.restore();
  g.save();
  g.globalCompositeOperation = "lighter";
  halo(g, bx, by, 30 * s, "255,140,23", 0.65);
  halo(g, bx, by, 13 * s, "255,228,122", 0.7);
  g.restore();
}
