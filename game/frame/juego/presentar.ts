// Presenting a game: backdrop, painted background, fresh scene, countdown, bar.
import type { Tema } from "../../maze";
import { fondoPartida } from "../../map";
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

/** Used whenever a game is started, replaced or re-themed; `cuenta` (ms) restarts the countdown. */
export function pintarFondo(cuenta?: number): void {
  const p = partida();
  const e = escena();
  elemento("bosque").style.backgroundImage = `url("${imagenActual().src}")`;
  e.fondo = medir("fondo", () => fondoPartida(p, imagenes()));
  medir("limpiar niebla", () => e.limpiar(p));
  repintarAlCargar(p);
  if (cuenta !== undefined) prepararCuenta(cuenta);
  aventura.preparar();
  contadorFlash();
  actualizar();
  prepararFlash();
}
