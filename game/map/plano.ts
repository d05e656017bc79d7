// The wall plan a flash shows: translucent blocks, glowing dotted outlines
// and a diamond on each altar. The corridors stay transparent.
import type { Partida, Plano, Tablero } from "../maze";
import { murosDelPlano, puntosDelBorde, type Muros } from "./planoMuros";
import { TrabajoEnReposo } from "./escenaReposo";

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
  /** the layer drawn ahead in bands while the page is idle, until done */
  obra: TrabajoEnReposo<void> | null;
}
let capa: Capa | null = null;

/** Bands of a layer drawn ahead: the whole plan at once is one frame of 50–100 ms on a software display. */
const FRANJAS = 8;

/** Beyond its centre a dot reaches by its radius, half its outline and its glow. */
function alcanceDelPunto(partida: Partida, mini: boolean): number {
  const e = Math.max(0.52, partida.tablero.s);
  return (mini ? 3.3 : 2.3) * e + (mini ? 3.2 : 2.2) * e + 2 * (mini ? 9 : 6);
}

/** Draws the walls; with `filas`, only the dots whose drawing reaches those rows. */
function dibujarMuros(g: CanvasRenderingContext2D, partida: Partida, mini: boolean, filas?: { y0: number; y1: number }): void {
  const { bloques, bordes } = murosDe(partida);
  const e = Math.max(0.52, partida.tablero.s);
  const alcance = alcanceDelPunto(partida, mini);
  const desde = filas ? filas.y0 - alcance : -Infinity;
  const hasta = filas ? filas.y1 + alcance : Infinity;
  g.save();

  g.fillStyle = "#46cfff24";
  for (const b of bloques) g.fillRect(b.x, b.y, b.ancho, b.alto);

  // every dot in one path: one stroke and one fill for the whole plan
  const r = (mini ? 3.3 : 2.3) * e;
  const separacion = (mini ? 16 : 11) * e;
  g.beginPath();
  for (const borde of bordes) {
    for (const { x, y } of puntosDelBorde(borde, separacion)) {
      if (y < desde || y > hasta) continue;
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
  g.restore();
}

/**
 * The layer in bands, one per step. Each band is drawn with a margin on a
 * draft (a clip would cut the glow of the dots just outside it) and only its
 * own rows copied in, so the bands add up to the layer drawn at once.
 */
function* enFranjas(g: CanvasRenderingContext2D, partida: Partida, mini: boolean): Generator<unknown, void, void> {
  const { width: ancho, height: alto } = g.canvas;
  const margen = Math.ceil(alcanceDelPunto(partida, mini)) + 1;
  const borrador = document.createElement("canvas");
  borrador.width = ancho;
  borrador.height = Math.ceil(alto / FRANJAS) + 1 + 2 * margen;
  const b = borrador.getContext("2d");
  if (!b) return dibujarMuros(g, partida, mini);
  for (let k = 0; k < FRANJAS; k++) {
    const y0 = Math.floor((k * alto) / FRANJAS);
    const y1 = Math.floor(((k + 1) * alto) / FRANJAS);
    b.setTransform(1, 0, 0, 1, 0, 0);
    b.clearRect(0, 0, ancho, borrador.height);
    b.setTransform(1, 0, 0, 1, 0, margen - y0);
    dibujarMuros(b, partida, mini, { y0, y1 });
    g.drawImage(borrador, 0, margen, ancho, y1 - y0, 0, y0, ancho, y1 - y0);
    // each band's drawing paid for in its own slice, not on the flash
    g.getImageData(0, y0, 1, 1);
    yield;
  }
}

function mismaCapa(c: Capa | null, ancho: number, alto: number, partida: Partida, mini: boolean): c is Capa {
  return (
    c !== null &&
    c.plano === partida.plano &&
    c.tablero === partida.tablero &&
    c.mini === mini &&
    c.lienzo.width === ancho &&
    c.lienzo.height === alto
  );
}

function nuevaCapa(ancho: number, alto: number, partida: Partida, mini: boolean): { capa: Capa; g: CanvasRenderingContext2D } | null {
  capa?.obra?.abandonar();
  const lienzo = capa?.lienzo ?? document.createElement("canvas");
  lienzo.width = ancho;
  lienzo.height = alto;
  const g = lienzo.getContext("2d");
  if (!g) return null;
  capa = { plano: partida.plano, tablero: partida.tablero, mini, lienzo, obra: null };
  return { capa, g };
}

function capaDeMuros(ancho: number, alto: number, partida: Partida, mini: boolean): HTMLCanvasElement | null {
  if (mismaCapa(capa, ancho, alto, partida, mini)) {
    capa.obra?.terminar();
    capa.obra = null;
    return capa.lienzo;
  }
  const nueva = nuevaCapa(ancho, alto, partida, mini);
  if (!nueva) return null;
  dibujarMuros(nueva.g, partida, mini);
  return nueva.capa.lienzo;
}

/** Draws the walls' layer ahead of time, a band per idle slice (the canvas is shown only on a flash). */
export function prepararPlano(canvas: HTMLCanvasElement, partida: Partida, mini: boolean): void {
  if (mismaCapa(capa, canvas.width, canvas.height, partida, mini)) return;
  const nueva = nuevaCapa(canvas.width, canvas.height, partida, mini);
  if (!nueva) return;
  const hecha = nueva.capa;
  hecha.obra = new TrabajoEnReposo(enFranjas(nueva.g, partida, mini), () => {
    if (capa === hecha) hecha.obra = null;
  });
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
