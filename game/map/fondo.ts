// The game's painted background. The classic landscapes already show the
// classic maze, so a classic game only repaints what differs from it: the
// forest's pond, moved altars and the passages of a seeded layout.
import { aleatorio, columnaX, filasY, H, lamina, mapa, vanos, W, altares as altaresClasicos, type Partida } from "../maze";
import { fondoVariable } from "./fondoVariable";
import { plaza } from "./fondoPlaza";
import { nuevoFondo, olimpoDe, paisajeDe, type Imagenes } from "./fondoPaisaje";
import { llamasClasicas } from "./llamas";
import { lienzo as superficie } from "./luz";

export { dibujarPlano } from "./plano";
export { fondoVariable } from "./fondoVariable";

// Cells of the classic landscape that show a floor passage and a wall
// passage, as (column, row) of the classic plan.
const MUESTRAS_PISO = lamina.muestrasPiso;
const MUESTRAS_MURO = lamina.muestrasMuro;
// The floor of a crossing of four corridors, copied one to one: the written
// 42 × 39 cobble patch stretched to 66 × 56 showed as a disc of larger stones.
const TAPA = lamina.tapaDeAltar;
const ALTAR = lamina.cuadroAltar;

/** Lends the forest the Olympus pond: an ellipse with the temple's triangle on top. */
function estanqueDelOlimpo(g: CanvasRenderingContext2D, olimpo: CanvasImageSource): void {
  g.save();
  g.beginPath();
  g.ellipse(836, 460, 118, 91, 0, 0, 2 * Math.PI);
  g.moveTo(787, 392);
  g.lineTo(836, 349);
  g.lineTo(888, 392);
  g.closePath();
  g.clip();
  g.drawImage(olimpo, 0, 0, W, H);
  g.restore();
}

/**
 * The cover of an unused altar: the crossing's floor, fading out at its very
 * edge so that its cut stones do not draw a ring.
 */
const RADIO_TAPA = 33;
function tapaSuave(paisaje: CanvasImageSource): HTMLCanvasElement {
  const c = superficie(66, 56);
  const g = c.getContext("2d")!;
  g.drawImage(paisaje, TAPA.x, TAPA.y, TAPA.ancho, TAPA.alto, 0, 0, 66, 56);
  g.globalCompositeOperation = "destination-in";
  g.translate(33, 28);
  g.scale(1, 27 / 32);
  const borde = g.createRadialGradient(0, 0, 0, 0, 0, RADIO_TAPA);
  borde.addColorStop(0, "#000f");
  borde.addColorStop(0.97, "#000f");
  borde.addColorStop(1, "#0000");
  g.fillStyle = borde;
  g.fillRect(-33, -34, 66, 68);
  return c;
}

/** Covers painted altars no longer used with cobbles and paints the new ones. */
function moverAltares(g: CanvasRenderingContext2D, partida: Partida, paisaje: CanvasImageSource): void {
  const t = partida.tablero;
  const nuevos = t.altares.filter((id) => !altaresClasicos.includes(id));
  let tapa: HTMLCanvasElement | null = null;
  for (const id of [...altaresClasicos, ...nuevos]) {
    const clasico = altaresClasicos.includes(id);
    if (clasico && t.altares.includes(id)) continue;
    const x = t.x(id % t.ancho);
    const y = t.y(Math.floor(id / t.ancho));
    // A cover reaches 1 pixel past the altar's outline, over the outline's
    // anti-aliased rim, which would otherwise show as a thin dark ring.
    const [rx, ry] = clasico ? [RADIO_TAPA, RADIO_TAPA * (27 / 32)] : [32, 27];
    g.save();
    g.beginPath();
    g.ellipse(x, y - 5, rx, ry, 0, 0, 2 * Math.PI);
    g.clip();
    if (clasico) g.drawImage((tapa ??= tapaSuave(paisaje)), x - 33, y - 33);
    else g.drawImage(paisaje, ALTAR.x, ALTAR.y, ALTAR.ancho, ALTAR.alto, x - 33, y - 33, 66, 56);
    g.restore();
  }
}

/** Repaints each passage a seeded layout changed with a sample passage of the same kind. */
function repintarVanos(g: CanvasRenderingContext2D, partida: Partida, paisaje: CanvasImageSource): void {
  const azar = aleatorio(partida.semilla);
  for (const { i, j } of vanos) {
    const ahora = partida.plano[j][i];
    if (ahora === mapa[j][i]) continue;
    const piso = ahora === ".";
    const muestras = piso ? MUESTRAS_PISO : MUESTRAS_MURO;
    const [a, b] = muestras[Math.floor(azar() * muestras.length)];
    const x = columnaX(i);
    const y = filasY[j];
    const u = columnaX(a);
    const v = filasY[b];
    const ancho = piso ? 53 : 55;
    const medio = Math.floor(ancho / 2);
    g.drawImage(paisaje, u - medio, v - 33, ancho, 66, x - medio, y - 33, ancho, 66);
    // fade into the cobbles above and below; the pillar ends stay as painted
    for (let k = 0; k < 5; k++) {
      g.globalAlpha = (5 - k) / 6;
      for (const dy of [-34 - k, 33 + k]) g.drawImage(paisaje, u - medio, v + dy, ancho, 1, x - medio, y + dy, ancho, 1);
    }
    g.globalAlpha = 1;
  }
}

/** A new opaque background for the game; also sets the game's torch flames. */
export function fondoPartida(partida: Partida, imagenes: Imagenes): HTMLCanvasElement {
  const t = partida.tablero;
  if (!t.original) return fondoVariable(partida, imagenes);
  partida.llamas = llamasClasicas();
  const { lienzo, g } = nuevoFondo();
  const paisaje = paisajeDe(imagenes, partida.tema);
  if (!paisaje) {
    g.fillStyle = "#0b1733";
    g.fillRect(0, 0, W, H);
    plaza(g, t, partida.tema, null);
    return lienzo;
  }
  g.drawImage(paisaje, 0, 0, W, H);
  const olimpo = olimpoDe(imagenes);
  if (partida.tema === "bosque" && olimpo) estanqueDelOlimpo(g, olimpo);
  if (partida.opciones.altares !== 4) moverAltares(g, partida, paisaje);
  repintarVanos(g, partida, paisaje);
  plaza(g, t, partida.tema, paisaje);
  return lienzo;
}
