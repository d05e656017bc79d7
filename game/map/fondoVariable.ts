// The background of any board other than the classic one, built cell by cell
// from pieces of the theme's landscape. Every draw from the generator is
// taken in a fixed order, so a seed, a board and a theme give one picture.
import { aleatorio, H, lamina, W, type Azar, type Partida, type Pixel, type Rectangulo } from "../maze";
import { plaza } from "./fondoPlaza";
import { repeticion } from "./fondoEmpedrado";
import { ALTO_CARA, ALTO_TOPE, DINTELES, elegirPilar, FUSTES } from "./fondoMuros";
import { nuevoFondo, olimpoDe, paisajeDe, type Imagenes } from "./fondoPaisaje";

const ANTORCHA = lamina.murallaAntorcha;
const PIE_ANTORCHA = lamina.pieAntorcha;
const ALTAR = lamina.cuadroAltar;
// The classic chamber, the 5 × 5 cells around the centre: copied one to one
// onto the board's own chamber (the written 344 × 309 rectangle squeezed
// seven classic cells into five and brought half torches along).
const CAMARA = lamina.camara;
const FONDO = "#0b1733";
const SIN_FONDO = "#0b173300";
const PROBABILIDAD_ANTORCHA = 0.18;
// A wall top and its face, 44 pixels of the landscape, fill the piece's 49 units.
const ESCALA_ALTO = 49 / (ALTO_TOPE + ALTO_CARA);
/** Rows of cells per step of a picture painted in steps. */
const FILAS_POR_PASO = 6;

type Pasos<T> = Generator<CanvasRenderingContext2D, T, void>;

/** Sky, ground and slopes around the maze, fading into the background colour when they fall short of it. */
function marco(g: CanvasRenderingContext2D, paisaje: CanvasImageSource, ox: number, oy: number): void {
  const lateral = Math.min(ox, 155);
  const vertical = Math.min(oy, 136);
  const copiar = (r: Rectangulo, x: number, y: number, ancho: number, alto: number) =>
    g.drawImage(paisaje, r.x, r.y, r.ancho, r.alto, x, y, ancho, alto);
  copiar(lamina.franjaCielo, 0, 0, W, vertical + 2);
  copiar(lamina.franjaSuelo, 0, H - vertical, W, vertical);
  copiar(lamina.laderaIzquierda, 0, vertical, lateral + 2, H - 2 * vertical);
  copiar(lamina.laderaDerecha, W - lateral - 2, vertical, lateral + 2, H - 2 * vertical);
  if (lateral < ox || vertical < oy) {
    const bruma = (x0: number, y0: number, x1: number, y1: number) => {
      const d = g.createLinearGradient(x0, y0, x1, y1);
      d.addColorStop(0, SIN_FONDO);
      d.addColorStop(1, FONDO);
      return d;
    };
    // The mist also covers the two pixels by which the slopes and the sky
    // overlap the maze; left bare they would show as bright seams.
    g.fillStyle = bruma(0, 0, lateral, 0);
    g.fillRect(0, 0, lateral + 2, H);
    g.fillStyle = bruma(W, 0, W - lateral, 0);
    g.fillRect(W - lateral - 2, 0, lateral + 2, H);
    g.fillStyle = bruma(0, 0, 0, vertical);
    g.fillRect(0, 0, W, vertical + 2);
    g.fillStyle = bruma(0, H, 0, H - vertical);
    g.fillRect(0, H - vertical, W, vertical);
  }
}

// The cobbles of the landscapes repeat every three patches each way: laid
// as one pattern, 49 × 41 units of the board to a patch, the cells continue
// each other's stones (drawn patch by patch, the smoothing cut every edge).
function* empedrar(g: CanvasRenderingContext2D, plano: readonly string[], paisaje: CanvasImageSource, azar: Azar): Pasos<void> {
  const patron = g.createPattern(repeticion(paisaje), "repeat");
  if (!patron) return;
  patron.setTransform(new DOMMatrix().translate(-24.5, -20.5).scale(49 / 42, 41 / 39));
  g.fillStyle = patron;
  for (let j = 0; j < plano.length; j++) {
    for (let i = 0; i < plano[j].length; i++) {
      // the draw stays, so the torches and pieces after it keep their draws
      azar();
      g.fillRect(49 * i - 25, 41 * j - 21, 50, 42);
    }
    if (j % FILAS_POR_PASO === FILAS_POR_PASO - 1) yield g;
  }
}

function sombrear(g: CanvasRenderingContext2D): void {
  const sombra = g.createRadialGradient(W / 2, 479, 60, W / 2, 479, 885);
  sombra.addColorStop(0, "#020a2070");
  sombra.addColorStop(1, "#01051b32");
  g.fillStyle = sombra;
  g.fillRect(0, 0, W, H);
}

/** Walls, columns and torches, in the board frame; returns the torch flames in map pixels. */
function* muros(g: CanvasRenderingContext2D, partida: Partida, paisaje: CanvasImageSource, azar: Azar): Pasos<Pixel[]> {
  const { plano } = partida;
  const t = partida.tablero;
  const llamas: Pixel[] = [];
  const alto = plano.length;
  const enCamara = (i: number, j: number) => Math.abs(i - t.cx) <= 2 && Math.abs(j - t.cy) <= 2;
  // a wall piece is drawn there (the chamber's cells never get one)
  const dibujado = (i: number, j: number) => plano[j]?.[i] === "#" && !enCamara(i, j);
  const copiar = (r: Rectangulo, x: number, y: number, ancho: number, altoDestino: number, altoFuente = r.alto) =>
    g.drawImage(paisaje, r.x, r.y, r.ancho, altoFuente, x, y, ancho, altoDestino);
  for (let j = 0; j < alto; j++) {
    const fila = plano[j];
    for (let i = 0; i < fila.length; i++) {
      if (fila[i] !== "#" || enCamara(i, j)) continue;
      const px = 49 * i;
      const py = 41 * j;
      const sigue = plano[j + 1]?.[i] === "#";
      const antorcha = !sigue && j > 0 && j < alto - 1 && i % 2 === 0 && azar() < PROBABILIDAD_ANTORCHA;
      // The shadow stays inside the piece's own box: the written 51 × 39 one
      // reached 2 pixels right of the piece and 5 below it, a dark line on the floor.
      g.fillStyle = "#05082175";
      g.fillRect(px - 24.9, py - 12, 49.8, 34);
      if (sigue && j % 2 === 1) {
        const fuste = FUSTES[Math.floor(azar() * FUSTES.length)];
        // the shaft reaches up to the cap above it, which stops at its top
        const desde = dibujado(i, j - 1) ? py - 41 - 27 + ALTO_TOPE * ESCALA_ALTO : py - 25;
        copiar(fuste, px - 24.9, desde, 49.8, py + 23 - desde);
      } else if (antorcha) {
        const a = ANTORCHA;
        const p = PIE_ANTORCHA;
        copiar(a, px - 24.9, py - 55, 49.8, 58);
        copiar(p, px - 24.9, py + 2, 49.8, 20);
        llamas.push({ x: t.x(i), y: t.y(j) - 29 * t.s });
      } else {
        const sorteo = azar();
        const pilar = i % 2 === 0 && j % 2 === 0;
        const pieza = pilar
          ? elegirPilar(dibujado(i, j - 1), dibujado(i - 1, j), dibujado(i + 1, j), sorteo)
          : DINTELES[Math.floor(sorteo * DINTELES.length)];
        // Every top at one height, whatever follows it: over a column only
        // the cap, which the shaft below then meets; else the cap and its face.
        if (pilar && dibujado(i, j + 1)) copiar(pieza, px - 24.9, py - 27, 49.8, ALTO_TOPE * ESCALA_ALTO, ALTO_TOPE);
        else copiar(pieza, px - 24.9, py - 27, 49.8, 49);
      }
    }
    if (j % FILAS_POR_PASO === FILAS_POR_PASO - 1) yield g;
  }
  return llamas;
}

/**
 * The same picture in steps of a few rows, for painting it ahead in idle
 * moments: each step hands out the context drawn into, so the caller can make
 * it draw what it has so far. The draws and their order are those of one go.
 */
export function* pasosDeFondoVariable(partida: Partida, imagenes: Imagenes): Pasos<HTMLCanvasElement> {
  const { lienzo, g } = nuevoFondo();
  const t = partida.tablero;
  const paisaje = paisajeDe(imagenes, partida.tema);
  const azar = aleatorio(partida.semilla + 8821);
  const x0 = t.x(0);
  const y0 = t.y(0);
  g.fillStyle = FONDO;
  g.fillRect(0, 0, W, H);
  if (!paisaje) {
    partida.llamas = [];
    plaza(g, t, partida.tema, null);
    return lienzo;
  }
  marco(g, paisaje, x0 - 24.5 * t.s, y0 - 20.5 * t.s);
  sombrear(g);
  yield g;
  g.imageSmoothingEnabled = true;
  g.imageSmoothingQuality = "high";

  g.save();
  g.translate(x0, y0);
  g.scale(t.s, t.s);
  const { plano } = partida;
  yield* empedrar(g, plano, paisaje, azar);
  // The chamber goes under the walls around it, so that a torch beside it keeps its flame.
  const estanque = partida.tema === "bosque" ? (olimpoDe(imagenes) ?? paisaje) : paisaje;
  const e = CAMARA;
  g.drawImage(estanque, e.x, e.y, e.ancho, e.alto, 49 * t.cx - 123, 41 * t.cy - 103, 246, 206);
  // The classic chamber has torches in front of its two walls beside the south
  // bridge; this board has none there, so those walls get a plain wall top.
  const tapa = elegirPilar(false, false, false, 0);
  for (const i of [t.cx - 1, t.cx + 1]) g.drawImage(paisaje, tapa.x, tapa.y, tapa.ancho, tapa.alto, 49 * i - 24.9, 41 * (t.cy + 2) - 27, 49.8, 49);

  partida.llamas = yield* muros(g, partida, paisaje, azar);

  for (const id of t.altares) {
    const i = id % t.ancho;
    const j = Math.floor(id / t.ancho);
    g.save();
    g.beginPath();
    g.ellipse(49 * i, 41 * j, 24, 20, 0, 0, 2 * Math.PI);
    g.clip();
    g.drawImage(paisaje, ALTAR.x, ALTAR.y, ALTAR.ancho, ALTAR.alto, 49 * i - 25, 41 * j - 21, 50, 42);
    g.restore();
  }
  g.restore();
  plaza(g, t, partida.tema, paisaje);
  return lienzo;
}

export function fondoVariable(partida: Partida, imagenes: Imagenes): HTMLCanvasElement {
  const pasos = pasosDeFondoVariable(partida, imagenes);
  for (;;) {
    const r = pasos.next();
    if (r.done) return r.value;
  }
}
