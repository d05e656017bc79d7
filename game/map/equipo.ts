// The room's side of the map: the other heroes and this hero's shields. The
// room connection draws them once it offers these operations; until then
// nothing is drawn and no shield is held.
import { grupo } from "../rooms";
import { dibujosDeCaza } from "./caza";
import type { Posicion } from "./heroe";

interface EquipoEnMapa {
  dibujar?(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void;
  escudos?(): number;
}

// read at each call: the rooms module may still be loading when this one is
const equipo = (): EquipoEnMapa => grupo as unknown as EquipoEnMapa;

export function dibujarEquipo(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void {
  equipo().dibujar?.(g, p, t, mini, escala);
}

/** Alone, the hunt knows the hero's shields; in a room, the room does. */
export function escudosDelHeroe(): number {
  if (!grupo.enSala()) return dibujosDeCaza.escudos();
  return equipo().escudos?.() ?? 0;
}

export function esHeroeEnMapa(): boolean {
  return grupo.esHeroe();
}
