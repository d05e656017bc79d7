// Presenting a game: backdrop, painted background, fresh scene, countdown, bar.
import type { Partida, Pixel, Tema } from "../../maze";
import { fondoPartida, pasosDeFondo } from "../../map";
import { aventura } from "../caza/acceso";
import { actualizar } from "../vista/barra";
import { prepararCuenta } from "../vista/cuenta";
import { elemento } from "../vista/elementos";
import { escena, partida } from "./estado";
import { medir } from "../../marcas";
import { contadorFlash, prepararFlash } from "../vista/flash";

export const imagenDelTema: Readonly<Record<Tema, string>> = {
  olimpo: "olimpo",
  bosque: "bosqueArtemisa",
  hades: "hades",
};

/** The three landscape pictures, by picture name. */
export function imagenes(): Record<string, HTMLImageElement> {
  const todas: Record<string, HTMLImageElement> = {};
  for (const nombre of Object.values(imagenDelTema)) todas[nombre] = elemento<HTMLImageElement>(nombre);
  return todas;
}

/** The picture of the running game's theme. */
export function imagenActual(): HTMLImageElement {
  return elemento<HTMLImageElement>(imagenDelTema[partida().tema]);
}

// The pictures not painted first are decoded after start-up: a landscape
// chosen before its picture has loaded is painted again once it has.
function repintarAlCargar(p: ReturnType<typeof partida>): void {
  const faltan = [imagenActual(), ...(p.tema === "bosque" ? [imagenes().olimpo] : [])].filter((img) => !img.complete);
  if (!faltan.length) return;
  void Promise.all(faltan.map((img) => img.decode())).then(
    () => {
      if (partida() !== p) return;
      const e = escena();
      e.fondo = fondoPartida(p, imagenes());
      e.limpiar(p);
      e.actualizar(p);
    },
    () => {},
  );
}

/** Whether the pictures a background in `tema` is painted from have loaded. */
export function fotosListas(tema: Tema): boolean {
  const todas = imagenes();
  return todas[imagenDelTema[tema]]!.complete && todas.olimpo!.complete;
}

/** A background made ahead, with the torch flames it paints. */
export interface FondoHecho {
  fondo: CanvasImageSource;
  llamas: Pixel[];
}

/**
 * The background of `p` in landscape `tema`, painted a few rows per step and
 * each step's drawing paid for in it (a canvas draws when first read), so the
 * frame that shows it only copies it. Null while a picture it needs is still
 * loading: `pintarFondo` paints it then. Between steps the game is as it was.
 */
export function* pasosDeFondoPagado(p: Partida, tema: Tema = p.tema): Generator<unknown, FondoHecho | null, void> {
  if (!fotosListas(tema)) return null;
  const pasos = pasosDeFondo(p, imagenes());
  let llamas = p.llamas;
  for (;;) {
    // the game's theme for this picture's steps only; the flames it paints are kept apart
    const antes = { tema: p.tema, llamas: p.llamas };
    let r: IteratorResult<CanvasRenderingContext2D, HTMLCanvasElement>;
    try {
      p.tema = tema;
      r = pasos.next();
      llamas = p.llamas;
    } finally {
      p.tema = antes.tema;
      p.llamas = antes.llamas;
    }
    if (r.done) {
      r.value.getContext("2d")?.getImageData(0, 0, 1, 1);
      return { fondo: r.value, llamas };
    }
    r.value.getImageData(0, 0, 1, 1);
    yield;
  }
}

/**
 * Used whenever a game is started, replaced or re-themed; `cuenta` (ms)
 * restarts the countdown; `hecho`, the game's background made ahead for its theme.
 */
export function pintarFondo(cuenta?: number, hecho?: FondoHecho): void {
  const p = partida();
  const e = escena();
  elemento("bosque").style.backgroundImage = `url("${imagenActual().src}")`;
  if (hecho) {
    e.fondo = hecho.fondo;
    p.llamas = hecho.llamas;
  } else e.fondo = medir("fondo", () => fondoPartida(p, imagenes()));
  medir("limpiar niebla", () => e.limpiar(p));
  repintarAlCargar(p);
  if (cuenta !== undefined) prepararCuenta(cuenta);
  aventura.preparar();
  contadorFlash();
  actualizar();
  prepararFlash();
}
