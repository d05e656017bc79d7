// The wall plan a flash shows: translucent blocks, glowing dotted outlines
// and a diamond on each altar. The corridors stay transparent.
import type { Partida, Plano, Tablero } from "../maze";
import { murosDelPlano, puntosDelBorde, type Muros } from "./planoMuros";

// A game's plan never changes, so its walls are measured once.
const medidos = new WeakMap<Plano, { tablero: Tablero; muros: Muros }>();

function murosDe(partida: Partida): Muros {
  const guardado = medidos.get(partida.plano);
  if (guardado && guardado.tablero === partida.tablero) return guardado.muros;
  const muros = murosDelPlano(partida.plano, partida.tablero);
  medidos.set(partida.plano, { tablero: partida.tablero, muros });
  return muros;
}

// The walls and their dots are the costly part (thousands of glowing arcs) and
// stay the same for the whole game: they are drawn once into a layer of the
// canvas's size and copied on every flash; only the altars are drawn anew.
interface Capa {
  plano: Plano;
  tablero: Tablero;
  mini: boolean;
  lienzo: HTMLCanvasElement;
}
let capa: Capa | null = null;

function dibujarMuros(g: CanvasRenderingContext2D, partida: Partida, mini: boolean): void {
  const { bloques, bordes } = murosDe(partida);
  const e = Math.max(0.52, partida.tablero.s);

  g.fillStyle = "#46cfff24";
  for (const b of bloques) g.fillRect(b.x, b.y, b.ancho, b.alto);

  // every dot in one path: one stroke and one fill for the whole plan
  const r = (mini ? 3.3 : 2.3) * e;
  const separacion = (mini ? 16 : 11) * e;
  g.beginPath();
  for (const borde of bordes) {
    for (const { x, y } of puntosDelBorde(borde, separacion)) {
      g.moveTo(x + r, y);
      g.arc(x, y, r, 0, 2 * Math.PI);
    }
  }
  g.lineWidth = (mini ? 3.2 : 2.2) * e;
  g.strokeStyle = "#041534e8";
  g.stroke();
  g.fillStyle = "#9ff7ff";
  g.shadowColor = "#00baff";
  g.shadowBlur = mini ? 9 : 6;
  g.fill();
}

function capaDeMuros(ancho: number, alto: number, partida: Partida, mini: boolean): HTMLCanvasElement | null {
  const c = capa;
  if (c && c.plano === partida.plano && c.tablero === partida.tablero && c.mini === mini && c.lienzo.width === ancho && c.lienzo.height === alto)
    return c.lienzo;
  const lienzo = c?.lienzo ?? document.createElement("canvas");
  lienzo.width = ancho;
  lienzo.height = alto;
  const g = lienzo.getContext("2d");
  if (!g) return null;
  dibujarMuros(g, partida, mini);
  // pay for the drawing now rather than on the flash that shows it
  g.getImageData(0, 0, 1, 1);
  capa = { plano: partida.plano, tablero: partida.tablero, mini, lienzo };
  return lienzo;
}

/** Draws the walls' layer ahead of time (the canvas is shown only on a flash). */
export function prepararPlano(canvas: HTMLCanvasElement, partida: Partida, mini: boolean): void {
  capaDeMuros(canvas.width, canvas.height, partida, mini);
}

export function dibujarPlano(canvas: HTMLCanvasElement, partida: Partida, mini: boolean): void {
  const g = canvas.getContext("2d");
  if (!g) return;
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.save();
  const e = Math.max(0.52, partida.tablero.s);
  const muros = capaDeMuros(canvas.width, canvas.height, partida, mini);
  if (muros) g.drawImage(muros, 0, 0);
  else dibujarMuros(g, partida, mini);
  g.shadowColor = "transparent";
  g.shadowBlur = 0;

  for (const id of partida.tablero.altares) {
    const punto = partida.puntos.get(id);
    if (!punto) continue;
    g.save();
    g.translate(punto.x, punto.y);
    g.scale(e, e);
    g.rotate(Math.PI / 4);
    g.lineWidth = mini ? 9 : 6;
    g.strokeStyle = "#06142e";
    g.strokeRect(-13, -13, 26, 26);
    g.lineWidth = mini ? 5 : 3;
    g.strokeStyle = partida.encendidos.has(id) ? "#59667d" : "#c1faff";
    g.strokeRect(-13, -13, 26, 26);
    g.restore();
  }
  g.restore();
}
