// A hero struck: the bolt from above the map, and the skull that rises where
// the hero fell and crumbles into smoke from the top down.
import { limitar, suave, type Pixel } from "../maze";
import type { Mota } from "./efectosGolpe";
import { chispa, halo } from "./luz";

const craneo = [
  "    ooooooo    ",
  "  oowwwwwwwdo  ",
  " owwwwwwwwwwdo ",
  " owwwwwwdwwwdo ",
  "owwwwwwwwdwwddo",
  "owwwwwwwwwwwddo",
  "owoooodwdoooodo",
  "owooooowooooodo",
  "odooooowooooodo",
  " odoodwowdoodo ",
  "  oddwooowddo  ",
  "   owddddddo   ",
  "   owoowoodo   ",
  "   owdowoddo   ",
  "    ooooooo    ",
];
const paleta: Readonly<Record<string, string>> = { o: "#120f21", w: "#fff0c6", d: "#c89d78" };

// Every coloured pixel once, so a frame does not scan the blanks.
const pixelesDelCraneo = craneo.flatMap((fila, y) => [...fila].flatMap((c, x) => (paleta[c] ? [{ x, y, color: paleta[c]! }] : [])));

/** The bolt at progress u (0–1) and scale s; `p` is the struck hero. */
export function dibujarRayo(g: CanvasRenderingContext2D, puntos: readonly Pixel[], p: Pixel, u: number, s: number): void {
  const primero = puntos[0];
  if (!primero) return;
  g.save();
  g.globalCompositeOperation = "lighter";
  g.globalAlpha = (1 - u) ** 1.5;
  g.beginPath();
  g.moveTo(primero.x, primero.y);
  for (let i = 1; i < puntos.length; i++) {
    const { x, y } = puntos[i]!;
    g.lineTo(x, y);
    if (i % 3 === 1) {
      const lado = i % 2 === 1 ? -1 : 1;
      g.lineTo(x + 34 * lado, y + 21);
      g.lineTo(x + 23 * lado, y + 28);
      g.lineTo(x + 48 * lado, y + 55);
      g.moveTo(x, y);
    }
  }
  g.lineJoin = "round";
  const ancho = Math.max(0.62, s);
  for (const [w, color] of [
    [24, "#337aff30"],
    [11, "#448bff9c"],
    [6, "#88cfff"],
    [2.8, "#fffde5"],
  ] as const) {
    g.lineWidth = w * ancho;
    g.strokeStyle = color;
    g.stroke();
  }
  halo(g, p.x, p.y - 24 * s, 140 * s, "132,203,255", 0.92);
  chispa(g, p.x, p.y - 24 * s, 55 * s, "#fffde9");
  g.restore();
}

function humo(g: CanvasRenderingContext2D, polvo: readonly Mota[], a: number): void {
  for (const m of polvo) {
    const v = limitar((a - m.retraso) / (1 - m.retraso));
    if (v === 0 || v === 1) continue;
    g.globalAlpha = 0.6 * Math.sin(Math.PI * v);
    const x = m.x + m.deriva * v + 9 * Math.sin(5 * v + m.fase);
    const y = m.y - m.altura * v;
    halo(g, x, y, m.radio * (0.65 + 1.3 * v), m.brillante ? "238,230,213" : "128,133,158", 0.92);
    if (m.brillante) chispa(g, x, y, 3 * (1 - v), "#ffd67a");
  }
}

/** The skull at progress u (0–1) and scale s over the fallen hero at `p`. */
export function dibujarCraneo(g: CanvasRenderingContext2D, p: Pixel, polvo: readonly Mota[], u: number, s: number, reducido: boolean): void {
  const a = reducido ? 0 : limitar((u - 0.27) / 0.73);
  g.save();
  g.globalCompositeOperation = "source-over";
  g.translate(p.x, p.y - 29 * s);
  g.scale(s, s);
  if (!reducido) g.translate(0, -30 * suave(limitar(2.4 * u)));
  g.globalAlpha = 1 - a;
  halo(g, 0, 0, 69, "245,117,66", 0.45);
  for (const { x, y, color } of pixelesDelCraneo) {
    // the top rows break away first, each pixel drifting sideways and up as it fades
    const f = limitar(2.1 * (a - (0.24 * y) / 14 - (0.18 * ((11 * x + 3 * y) % 13)) / 13));
    if (f >= 1) continue;
    g.globalAlpha = 1 - f;
    g.fillStyle = color;
    g.fillRect((x - 7.5) * 3.85 + 18 * f * f * Math.sin(13 * x + y), (y - 7.5) * 3.85 - 27 * f * f, 4, 4);
  }
  if (a > 0) humo(g, polvo, a);
  g.restore();
}
