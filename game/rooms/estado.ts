// The client's view of the room and of its connection. One instance per
// document; the room's modules read and change it through this record.
import type { Partida } from "../maze";
import type { Jugador } from "./lectura";

export interface Sala {
  codigo: string;
  token: string;
  turno: number;
  yo: number;
  dueno: number | null;
  zeus: number | null;
  /** Local time (ms) until which Zeus's lightning recharges. */
  proximo: number;
  jugadores: Jugador[];
}

export interface Conexion {
  sala: Sala | null;
  canal: WebSocket | null;
  /** Joined and in step with the room. */
  listo: boolean;
  /** The single-player game put aside while in a room, with its countdown left. */
  individual: { partida: Partida; cuenta: number } | null;
  plazo: ReturnType<typeof setTimeout> | null;
  reintento: ReturnType<typeof setTimeout> | null;
  intentos: number;
  /** The socket being opened is a rejoin (for the panel's status and a failed stored session). */
  volviendo: boolean;
  /** Other heroes count as animating until this time. */
  animaHasta: number;
  /** A hero message changed the light or the altars: refresh the bar once. */
  refrescarBarra: boolean;
}

export const conexion: Conexion = {
  sala: null,
  canal: null,
  listo: false,
  individual: null,
  plazo: null,
  reintento: null,
  intentos: 0,
  volviendo: false,
  animaHasta: 0,
  refrescarBarra: false,
};

export function sala(): Sala | null {
  return conexion.sala;
}

export function yo(): Jugador | null {
  const s = conexion.sala;
  return s?.jugadores.find((j) => j.id === s.yo) ?? null;
}

export function jugador(id: number): Jugador | null {
  return conexion.sala?.jugadores.find((j) => j.id === id) ?? null;
}
