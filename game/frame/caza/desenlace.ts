// The result face of the encounter dialog: title, detail and button for each
// way an encounter or a game can end. Pure.
import type { FaseCaza } from "../../rules";

export interface DatosDesenlace {
  fase: FaseCaza;
  /** The local player is Zeus or a fallen hero. */
  ajeno: boolean;
  /** The local player is the one who met the minotaur (always true alone). */
  propio: boolean;
  zeus: boolean;
  /** Whether the local player may press the continue button. */
  puedeSeguir: boolean;
  /** The fighter's name. */
  nombre: string;
  /** The end came from a lost duel rather than a capture in the maze. */
  dueloPerdido?: boolean;
  /** The room's cause of the end ("rayo" for Zeus's lightning). */
  causa?: string | null;
  /** A practice fight: its own texts, taken from the duel record. */
  practica?: { vigor: number; mejor: number } | null;
}

export interface TextosDesenlace {
  titulo: string;
  detalle: string;
  boton: string;
}

export const esperaEquipo = " Esperando al equipo…";

function titulo(d: DatosDesenlace): string {
  if (d.fase === "ganada") return d.ajeno ? "¡Los héroes ganaron!" : "¡Ganaste el juego!";
  if (d.fase === "victoria") return "¡Minotauro vencido!";
  if (d.zeus) return "¡Zeus ganó!";
  return "Fin de la partida";
}

function detalle(d: DatosDesenlace): string {
  if (d.fase === "ganada")
    return d.ajeno ? "El equipo volvió al Olimpo con todos los altares conquistados." : "Regresaste al Olimpo con todos los altares conquistados.";
  if (d.causa === "rayo") return d.propio ? "Un rayo de Zeus te alcanzó sin escudos." : "Un rayo de Zeus alcanzó a " + d.nombre + " sin escudos.";
  if (d.fase === "victoria") return "El camino está libre. Seguí conquistando los altares.";
  if (d.dueloPerdido) return "El Minotauro ganó el duelo.";
  return d.propio ? "El Minotauro te atrapó sin escudos." : "El Minotauro atrapó a " + d.nombre + " sin escudos.";
}

function boton(fase: FaseCaza): string {
  if (fase === "ganada") return "Seguir explorando";
  if (fase === "victoria") return "Volver al laberinto";
  return "Volver a jugar";
}

export function textosDesenlace(d: DatosDesenlace): TextosDesenlace {
  let t: TextosDesenlace;
  if (d.practica) {
    t = {
      titulo: d.fase === "victoria" ? "¡Victoria en Cnosos!" : "Caíste en combate",
      detalle: "Práctica  ·  Daño causado " + (500 - d.practica.vigor) + "  ·  Mejor cadena ×" + d.practica.mejor,
      boton: "Salir de práctica",
    };
  } else if (d.fase === "salvado") {
    t = {
      titulo: "El escudo resistió",
      detalle: (d.propio ? "Perdiste" : d.nombre + " perdió") + " un escudo. El Minotauro sigue en el laberinto.",
      boton: "Volver al laberinto",
    };
  } else {
    t = { titulo: titulo(d), detalle: detalle(d), boton: boton(d.fase) };
  }
  if (!d.puedeSeguir) t.detalle += esperaEquipo;
  return t;
}
