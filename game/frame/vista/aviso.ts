// The one message line at the bottom of the map, and the map's focus.
import { elemento, ponerTexto } from "./elementos";
import { pantalla } from "../juego/estado";

export const duracionAviso = 2150;

/** Shows a message for `ms`; a new message replaces the old one and its deadline. */
export function aviso(texto: string, ms = duracionAviso): void {
  const linea = elemento("aviso");
  ponerTexto(linea, texto);
  linea.classList.add("visible");
  pantalla().avisoHasta = performance.now() + ms;
}

/** Hides the line once its time is up (from the frame). */
export function vencerAviso(ahora: number): void {
  if (ahora < pantalla().avisoHasta) return;
  const linea = document.getElementById("aviso");
  if (linea?.classList.contains("visible")) linea.classList.remove("visible");
}

/** Hides the line at once (a pointer route was accepted). */
export function ocultarAviso(): void {
  pantalla().avisoHasta = 0;
  document.getElementById("aviso")?.classList.remove("visible");
}

/** Keyboard focus to the map, without scrolling the page. */
export function foco(): void {
  document.getElementById("mapa")?.focus({ preventScroll: true });
}
