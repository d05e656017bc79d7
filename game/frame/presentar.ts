// Presenting a game: backdrop, painted background, fresh scene, countdown, bar.
import type { Tema } from "../maze";
import { fondoPartida } from "../map";
import { aventura } from "./aventura";
import { actualizar } from "./barra";
import { prepararCuenta } from "./cuenta";
import { elemento } from "./elementos";
import { escena, partida } from "./estado";
import { contadorFlash, prepararFlash } from "./flash";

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

/** Used whenever a game is started, replaced or re-themed; `cuenta` (ms) restarts the countdown. */
export function pintarFondo(cuenta?: number): void {
  const p = partida();
  const e = escena();
  elemento("bosque").style.backgroundImage = `url("${imagenActual().src}")`;
  e.fondo = fondoPartida(p, imagenes());
  e.limpiar(p);
  if (cuenta !== undefined) prepararCuenta(cuenta);
  aventura.preparar();
  contadorFlash();
  actualizar();
  prepararFlash();
}
