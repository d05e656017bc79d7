// The running game while in a room: the single-player one is put aside on the
// first "inicio" of a stay and given back, with its countdown left, on leaving.
import { Partida } from "../maze";
import { efectos } from "../map";
import { deidad, detener, guardar, marco, ocultarFlash, partida, pintarFondo, ponerPartida, restante } from "../frame";
import { conexion } from "./estado";

// what of the old game must not leak into the next one
function despejar(): void {
  const m = marco();
  efectos.limpiar();
  deidad.cancelar();
  detener();
  ocultarFlash();
  m.paso = null;
  m.recorrido = [];
  m.pulsadas.clear();
  m.celebracion = null;
  m.inicioCirculo = null;
}

/** Saves and keeps the single-player game (only the first time in a stay). */
export function apartarIndividual(): void {
  if (conexion.individual) return;
  guardar();
  const p = partida();
  conexion.individual = { partida: p, cuenta: p.previa ? restante(p) : 0 };
}

/** Puts the room's game in place of the running one and starts its countdown (ms, −1 waits). */
export function ponerDeSala(nueva: Partida, cuenta: number): void {
  despejar();
  ponerPartida(nueva);
  pintarFondo(cuenta);
}

/** The single-player game back, with the rest of its countdown. */
export function devolverIndividual(): void {
  const guardada = conexion.individual;
  if (!guardada) return;
  conexion.individual = null;
  despejar();
  ponerPartida(guardada.partida);
  pintarFondo(guardada.cuenta);
  guardar();
}
