// What the live layer draws over the map each frame: altar lights, torch
// flames, altars, the planned route and the burst of a conquest.
import type { Partida, Pixel } from "../maze";
import type { Posicion } from "./heroe";
import { chispa, halo } from "./luz";
import { luzDeAltar } from "./nube";
import { altarApagado } from "./templo";

export interface Celebracion {
  x: number;
  y: number;
  /** 0 at the start of the burst, 1 at its end */
  vida: number;
}

/** Lights of the altars that are neither conquered nor in sight. */
export function faros(v: CanvasRenderingContext2D, partida: Partida, anillos: readonly Posicion[], nube: HTMLCanvasElement | null, t: number): void {
  const s = Math.max(0.43, partida.tablero.s);
  v.save();
  v.globalCompositeOperation = "lighter";
  partida.tablero.altares.forEach((id, i) => {
    const a = anillos[i];
    if (!a || partida.encendidos.has(id) || partida.visible(id)) return;
    v.save();
    v.translate(a.x, a.y);
    v.scale(s, s);
    luzDeAltar(v, nube, 0.5 + 0.5 * Math.sin(2.5 * t + 1.72 * i));
    v.restore();
  });
  v.restore();
}

export function llamas(v: CanvasRenderingContext2D, visibles: readonly Pixel[], s: number, t: number): void {
  for (const { x, y } of visibles) {
    halo(v, x, y, 48 * s, "255,113,16", 0.105 + 0.04 * Math.cos(7 * t + x) + 0.027 * Math.sin(11 * t + y));
    // one colour, faded through the alpha: no colour text to parse per ember
    v.fillStyle = "rgb(255,182,82)";
    for (let i = 0; i < 3; i++) {
      const b = 0.71 * t + 0.33 * i + 0.037 * x;
      const q = b - Math.floor(b);
      v.globalAlpha = 0.87 * (1 - q);
      v.fillRect(x + 6 * s * Math.sin(5 * q + x + i), y - (8 + 35 * q) * s, 1.6 * s, 2.3 * s);
    }
    v.globalAlpha = 1;
  }
}

export function altares(v: CanvasRenderingContext2D, partida: Partida, anillos: readonly Posicion[], pulso: number): void {
  const { s, altares, original } = partida.tablero;
  altares.forEach((id, i) => {
    const a = anillos[i];
    if (!a || !partida.visible(id)) return;
    v.save();
    v.translate(a.x, a.y);
    v.scale(s, s);
    v.translate(-a.x, -a.y);
    if (partida.encendidos.has(id)) {
      altarApagado(v, a.x, a.y, original);
    } else {
      halo(v, a.x, a.y, partida.potente ? 53 : 34, "71,164,248", 0.28 + 0.2 * pulso);
      chispa(v, a.x, a.y, partida.potente ? 12 + 4 * pulso : 6 + 2 * pulso, "#93eaff");
    }
    v.restore();
  });
}

// Dots up to the first hidden point; the end ring is drawn regardless.
export function ruta(v: CanvasRenderingContext2D, partida: Partida, camino: readonly number[], escala: number, pulso: number): void {
  v.fillStyle = "#ffe890";
  for (const id of camino) {
    const punto = partida.puntos.get(id);
    if (!punto || !partida.visible(id)) break;
    v.beginPath();
    v.arc(punto.x, punto.y, 3.3 * escala, 0, 2 * Math.PI);
    v.fill();
  }
  const fin = partida.puntos.get(camino[camino.length - 1]);
  if (!fin) return;
  v.strokeStyle = "#ffdd79";
  v.lineWidth = 2;
  v.beginPath();
  v.ellipse(fin.x, fin.y, (13 + 3 * pulso) * escala, (10 + 3 * pulso) * escala, 0, 0, 2 * Math.PI);
  v.stroke();
}

export function estallido(v: CanvasRenderingContext2D, { x, y, vida }: Celebracion): void {
  v.globalAlpha = 1 - vida;
  const d0 = 1 - (1 - vida) ** 3;
  for (let i = 0; i < 26; i++) {
    const a = 2.4 * i;
    const d = d0 * (51 + 11 * (i % 7));
    chispa(v, x + d * Math.cos(a), y + 0.86 * d * Math.sin(a) - 19, 3 + (i % 6), "#ffe292");
  }
  v.globalAlpha = 1;
}
