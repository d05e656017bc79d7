// The temple of Olympus rising at the board's centre, piece by piece: 1 the
// platform, 2–7 the six columns, 8 the lintel with the back wall, 9 the roof.
import { lamina, suave, type Partida } from "../maze";
import type { Posicion } from "./heroe";
import { chispa, halo } from "./luz";
import type { Maqueta } from "./maqueta";

export { piezasOlimpo } from "./temploPiezas";
export { maqueta, type Maqueta } from "./maqueta";
export { altarApagado } from "./altar";
export { plaza } from "./fondoPlaza";

/** Light positions of the classic board's four altars, in altar order. */
export const anillos: readonly Posicion[] = lamina.anillos.map(([x, y]) => ({ x, y }));

/** Model point that stands on the centre. */
const ANCLA = { x: 110, y: 128 };
/**
 * The terrace's painted compass in the model frame: its medallion is centred
 * 4 map pixels above the centre point (4·0.67·s on other boards, where the
 * model's scale 0.679·s makes that 3.95 model units).
 */
const BRUJULA = { x: 110, y: 124 };
// The crystal is scaled about this point, so that at its smallest (0.38) it
// stands on the compass; grown whole, it is where it always was.
const PIE_CRISTAL = { x: 110, y: 119 };

/**
 * Height factor 0–1 of piece `i` while the temple builds from `desde` to
 * `hasta` pieces: the new pieces start at equal steps of the progress and the
 * last one ends exactly at u = 1.
 */
export function alzado(i: number, desde: number, hasta: number, u: number): number {
  if (i <= desde) return 1;
  if (i > hasta) return 0;
  const n = hasta - desde;
  return suave((u - (0.62 * (i - desde - 1)) / n) / (0.38 + 0.62 / n));
}

function fraccion(v: number): number {
  return v - Math.floor(v);
}

/** Scales about (x, y) and draws a cut-out in the model frame. */
function escalado(g: CanvasRenderingContext2D, pieza: CanvasImageSource, x: number, y: number, sx: number, sy: number): void {
  g.save();
  g.translate(x, y);
  g.scale(sx, sy);
  g.translate(-x, -y);
  g.drawImage(pieza, 0, 0);
  g.restore();
}

function marcasDeCimiento(g: CanvasRenderingContext2D, base: number): void {
  g.save();
  g.globalAlpha = 0.85 * (1 - base);
  // centred on the compass: the written (110, 144) put the ring 20 pixels below it
  g.translate(BRUJULA.x, BRUJULA.y);
  g.scale(1, 0.45);
  for (const [r, ancho, color] of [
    [62, 4, "#718498"],
    [56, 1, "#a8bfcc"],
    [35, 2, "#8995a8"],
  ] as const) {
    g.beginPath();
    g.arc(0, 0, r, 0, 2 * Math.PI);
    g.lineWidth = ancho;
    g.strokeStyle = color;
    g.stroke();
  }
  g.fillStyle = "#a6afc4";
  for (let k = 0; k < 8; k++) {
    g.rotate(Math.PI / 4);
    g.fillRect(-2, -67, 4, 20);
  }
  g.restore();
}

function chispasQueSuben(g: CanvasRenderingContext2D, u: number, primeraColumna: number, techo: number): void {
  const tope = 156 - 68 * primeraColumna - 61 * techo;
  for (let i = 0; i < 24; i++) {
    const q = fraccion(1.6 * u + 0.173 * i);
    g.globalAlpha = Math.sin(Math.PI * q) * (1 - u * u);
    chispa(g, 110 + 96 * Math.sin(16.44 * i), tope - 44 * q, 1.7 + (i % 4), "#ffe4a5");
  }
}

/** Draws the temple with `desde` pieces standing and the pieces up to `hasta` rising at progress `u`. */
/** Where the temple's glow pulses on the running board (centre and reach). */
export function brilloDelTemplo(partida: Partida): { x: number; y: number; r: number } {
  const tablero = partida.tablero;
  const m = tablero.original ? 1 : tablero.s * 0.679;
  return { x: tablero.x(tablero.cx), y: tablero.y(tablero.cy), r: (34 + 6 + 25 + (ANCLA.y - BRUJULA.y) + 4) * m + 2 };
}

export function erigir(
  g: CanvasRenderingContext2D,
  partida: Partida,
  modelo: Maqueta,
  _t: number,
  pulso: number,
  desde: number,
  hasta: number,
  u: number,
): void {
  const tablero = partida.tablero;
  const m = tablero.original ? 1 : tablero.s * 0.679;
  const factor = (i: number) => alzado(i, desde, hasta, u);
  const base = factor(1);
  const friso = factor(8);
  const techo = factor(9);
  g.save();
  g.translate(tablero.x(tablero.cx), tablero.y(tablero.cy));
  g.scale(m, m);
  g.translate(-ANCLA.x, -ANCLA.y);

  if (base < 1) marcasDeCimiento(g, base);
  if (base > 0) {
    // the platform grows out of its bottom edge
    g.save();
    g.shadowColor = "#000a";
    g.shadowBlur = 10;
    g.shadowOffsetY = 5;
    escalado(g, modelo.suelo, 110, 192, 0.45 + 0.55 * base, base);
    g.restore();
  }
  if (friso > 0) {
    g.globalAlpha = friso;
    g.drawImage(modelo.fondo, 0, 0);
    g.globalAlpha = 1;
  }
  modelo.columnas.forEach((columna, k) => {
    const h = factor(k + 2);
    if (h > 0) escalado(g, columna, 0, 166, 1, h);
  });
  if (friso > 0) {
    g.globalAlpha = friso;
    g.drawImage(modelo.dintel, 0, -14 * (1 - friso));
  }
  if (techo > 0) {
    g.globalAlpha = techo;
    g.drawImage(modelo.tejado, 0, -35 * (1 - techo));
  }
  g.globalAlpha = 1;
  const cristal = 0.38 + 0.62 * base;
  escalado(g, modelo.cristal, PIE_CRISTAL.x, PIE_CRISTAL.y, cristal, cristal);

  g.globalCompositeOperation = "lighter";
  // the glow starts on the compass with the small crystal and ends on the temple's
  halo(g, ANCLA.x, BRUJULA.y + (ANCLA.y - BRUJULA.y) * base, 34 + 6 * pulso + 25 * techo, "255,170,51", 0.38 + 0.16 * techo);
  chispa(g, 110, 124, 5 + 4 * pulso, "#fff4bf");
  if (u < 1) chispasQueSuben(g, u, factor(2), techo);
  g.restore();
}
