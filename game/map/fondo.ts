// The game's painted background. The classic landscapes already show the
// classic maze, so a classic game only repaints what differs from it: the
// forest's pond, moved altars and the passages of a seeded layout.
import { aleatorio, columnaX, filasY, H, lamina, mapa, vanos, W, altares as altaresClasicos, type Partida } from "../maze";
import { fondoVariable, pasosDeFondoVariable } from "./fondoVariable";
import { plaza } from "./fondoPlaza";
import { nuevoFondo, olimpoDe, paisajeDe, type Imagenes } from "./fondoPaisaje";
import { llamasClasicas } from "./llamas";
import { rellenarConEmpedrado } from "./fondoEmpedrado";

export { dibujarPlano } from "./plano";
export { fondoVariable } from "./fondoVariable";

// Cells of the classic landscape that show a floor passage and a wall
// passage, as (column, row) of the classic plan.
const MUESTRAS_PISO = lamina.muestrasPiso;
const MUESTRAS_MURO = lamina.muestrasMuro;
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

/** Covers painted altars no longer used with cobbles and paints the new ones. */
function moverAltares(g: CanvasRenderingContext2D, partida: Partida, paisaje: CanvasImageSource): void {
  const t = partida.tablero;
  const nuevos = t.altares.filter((id) => !altaresClasicos.includes(id));
  for (const id of [...altaresClasicos, ...nuevos]) {
    const clasico = altaresClasicos.includes(id);
    if (clasico && t.altares.includes(id)) continue;
    const x = t.x(id % t.ancho);
    const y = t.y(Math.floor(id / t.ancho));
    g.save();
    g.beginPath();
    // A cover reaches just past the altar's outline, over the outline's
    // anti-aliased rim, which would otherwise show as a thin dark ring.
    g.ellipse(x, y - 5, clasico ? 32.6 : 32, clasico ? 32.6 * (27 / 32) : 27, 0, 0, 2 * Math.PI);
    // an unused altar gets the very stones the floor around it continues
    if (clasico) rellenarConEmpedrado(g, paisaje);
    else {
      g.clip();
      g.drawImage(paisaje, ALTAR.x, ALTAR.y, ALTAR.ancho, ALTAR.alto, x - 33, y - 33, 66, 56);
    }
    g.restore();
  }
}

/**
 * Repaints each passage a seeded layout changed: a wall passage with a sample
 * wall passage, a floor passage with the cobbles of its own place in their
 * repeat, so that its stones run on into the floor above and below (a sample
 * of floor, cut from elsewhere, broke them at its edges).
 */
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
    const ancho = piso ? 53 : 55;
    const medio = Math.floor(ancho / 2);
    if (piso) {
      g.beginPath();
      g.rect(x - medio, y - 33, ancho, 66);
      rellenarConEmpedrado(g, paisaje);
      // the same fade into the floor's own light above and below
      for (let k = 0; k < 5; k++) {
        g.globalAlpha = (5 - k) / 6;
        g.beginPath();
        for (const dy of [-34 - k, 33 + k]) g.rect(x - medio, y + dy, ancho, 1);
        rellenarConEmpedrado(g, paisaje);
      }
      g.globalAlpha = 1;
      continue;
    }
    const u = columnaX(a);
    const v = filasY[b];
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

/** `fondoPartida` in steps (see `pasosDeFondoVariable`); the classic board's is one step. */
export function* pasosDeFondo(partida: Partida, imagenes: Imagenes): Generator<CanvasRenderingContext2D, HTMLCanvasElement, void> {
  if (!partida.tablero.original) return yield* pasosDeFondoVariable(partida, imagenes);
  return fondoPartida(partida, imagenes);
}
