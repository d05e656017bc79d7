// The room's side of the map: the other heroes and this hero's shields. The
// room connection hands itself over through `conectarEquipo` (the map is below
// the rooms and never imports them); until then the hero is alone: nothing of
// a team is drawn and the hunt knows the shields.
import { dibujosDeCaza } from "./caza";
import type { Posicion } from "./heroe";

export interface EquipoEnMapa {
  enSala(): boolean;
  esHeroe(): boolean;
  dibujar(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void;
  escudos(): number;
}

let equipo: EquipoEnMapa | null = null;

export function conectarEquipo(nuevo: EquipoEnMapa): void {
  equipo = nuevo;
}

export function dibujarEquipo(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void {
  equipo?.dibujar(g, p, t, mini, escala);
}

/** Alone, the hunt knows the hero's shields; in a room, the room does. */
export function escudosDelHeroe(): number {
  if (!equipo?.enSala()) return dibujosDeCaza.escudos();
  return equipo.escudos();
}

export function esHeroeEnMapa(): boolean {
  return equipo?.esHeroe() ?? true;
}
