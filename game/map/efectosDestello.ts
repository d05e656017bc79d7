// The burst at an event's point: a glow, the altar's beams, rings, rays
// with sparks or falling debris, and for a picked-up shield the shield
// rising out of it. Drawn around the point at the caller's scale.
import { limitar } from "../maze";
import { dibujosDeCaza } from "./caza";
import { chispa, halo } from "./luz";

export type Color = "ganar" | "perder" | "altar";

export const colores: Readonly<Record<Color, string>> = { ganar: "#22ff94", perder: "#ff273f", altar: "#278aff" };

const luces: Readonly<Record<Color, string>> = { altar: "110,209,255", perder: "255,86,48", ganar: "60,255,166" };

function haces(g: CanvasRenderingContext2D, a: number): void {
  const h = 55 + 188 * a;
  const degradado = g.createLinearGradient(0, 4, 0, -h);
  degradado.addColorStop(0, "#8beeffaa");
  degradado.addColorStop(0.4, "#428bff77");
  degradado.addColorStop(1, "#278aff00");
  g.fillStyle = degradado;
  g.beginPath();
  for (let k = -3; k <= 3; k++) {
    g.moveTo(6 * k, 10);
    g.lineTo(16 * k - 8, -h);
    g.lineTo(16 * k + 6, -h);
    g.closePath();
  }
  g.fill();
}

function anillos(g: CanvasRenderingContext2D, tipo: Color, u: number, b: number, R: number): void {
  const altar = tipo === "altar";
  for (let i = 0; i < (altar ? 2 : 1); i++) {
    const v = limitar(1.85 * (u - 0.14 * i));
    if (!(v > 0 && v < 1)) continue;
    const r = 16 + R * (1 - (1 - v) ** 2);
    g.globalAlpha = b * (1 - v);
    g.beginPath();
    if (altar) g.ellipse(0, 18, r, 0.46 * r, 0, 0, 2 * Math.PI);
    else g.arc(0, 0, r, 0, 2 * Math.PI);
    g.lineWidth = 12;
    g.strokeStyle = colores[tipo] + "73";
    g.stroke();
    g.lineWidth = 3;
    g.strokeStyle = "#e6fff9";
    g.stroke();
  }
}

function rayos(g: CanvasRenderingContext2D, tipo: Color, u: number, R: number): void {
  const altar = tipo === "altar";
  const gasto = tipo === "perder";
  const tinta = colores[tipo];
  const cuantos = altar ? 40 : 26;
  g.lineWidth = gasto ? 5 : 2.5;
  for (let i = 0; i < cuantos; i++) {
    const f = 2.39996 * i;
    const v = limitar(1.19 * (u - (0.13 * (i % 5)) / 4));
    if (v <= 0 || v === 1) continue;
    const r = (15 + R * (1 - (1 - v) ** 3)) * (0.48 + (0.6 * ((7 * i) % 17)) / 16);
    const [cos, sin] = [Math.cos(f), Math.sin(f)];
    const x = r * cos;
    // debris falls, sparks rise
    const y = r * sin + (gasto ? 100 * v * v : -(altar ? 110 : 55) * v);
    g.globalAlpha = Math.min(1, 1.8 * Math.sin(Math.PI * v)) * (1 - 0.7 * v);
    g.strokeStyle = tinta;
    g.beginPath();
    g.moveTo(x, y);
    g.lineTo(x - 22 * (1 - v) * cos, y - 22 * (1 - v) * sin);
    g.stroke();
    if (gasto) {
      g.save();
      g.translate(x, y);
      g.rotate(f + 4 * v);
      g.fillStyle = i % 3 !== 0 ? tinta : "#ffcf95";
      g.fillRect(-3, -5, 6, 10);
      g.restore();
    } else {
      halo(g, x, y, 12, luces[tipo], 0.61);
      chispa(g, x, y, (6 + (i % 6)) * (1 - 0.85 * v), i % 3 === 0 ? tinta : "#e0ffff");
    }
  }
}

/** The burst at (x, y) at progress u (0–1) and scale s. */
export function dibujarDestello(g: CanvasRenderingContext2D, tipo: Color, x: number, y: number, u: number, s: number): void {
  const R = tipo === "altar" ? 139 : 104;
  const a = 1 - (1 - u) ** 3;
  const b = Math.min(1, 18 * u) * (1 - u) ** 1.4;
  g.save();
  g.translate(x, y - 17 * s);
  g.scale(s, s);
  g.globalCompositeOperation = "lighter";
  g.globalAlpha = b;
  halo(g, 0, 0, R * (0.6 + a), luces[tipo], 0.66);
  if (tipo === "altar") haces(g, a);
  anillos(g, tipo, u, b, R);
  rayos(g, tipo, u, R);
  if (tipo === "ganar") {
    g.globalCompositeOperation = "source-over";
    g.globalAlpha = b;
    g.translate(0, -40 - 53 * a);
    dibujosDeCaza.escudo(g, false);
    chispa(g, -12, -14, 9, "#fff");
  }
  g.restore();
}
