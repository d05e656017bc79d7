// What the player reads for each reason the room gives.

export const errores: Readonly<Record<string, string>> = {
  soloZeus: "Solo Zeus puede usar ese poder.",
  versionZeus: "Todos necesitan la versión con Zeus para jugar así.",
  enCurso: "Elegí a Zeus antes del primer paso o poder.",
  ausente: "Ese héroe ya no está disponible.",
  casilla: "Soltá el escudo en un camino libre.",
  recarga: "Ese poder todavía se está recargando.",
  cambioEscudo: "La cantidad de escudos cambió. Volvé a elegir el rayo.",
  inexistente: "No encontramos esa sala. Revisá el código o pedí una nueva invitación.",
  llena: "La sala está llena. Pueden jugar hasta cuatro personas.",
  caducada: "Tu lugar venció. Volvé a entrar con el código.",
  otra: "La partida se abrió en otra pestaña.",
  inactiva: "La sala se cerró por inactividad.",
  ocupado: "Hay muchas salas abiertas. Probá de nuevo en un momento.",
  permiso: "Solo quien organiza la sala puede cambiar el laberinto.",
  espera: "Esperá un momento antes de reiniciar otra vez.",
  preparando: "Esperá a que termine la cuenta regresiva.",
  ritmo: "Se perdió la sincronización. Volvé a entrar.",
  datos: "Actualizá el juego para entrar en la sala.",
  sinEquipo: "Esperá a que entre alguien más a la sala.",
  esperaMensaje: "Esperá unos segundos antes de mandar otro mensaje.",
  red: "No se pudo conectar. Revisá tu conexión e intentá de nuevo.",
};

/** The message of a reason; anything unknown (or not a text) reads as a network failure. */
export function textoError(motivo: unknown): string {
  if (typeof motivo === "string" && Object.prototype.hasOwnProperty.call(errores, motivo)) return errores[motivo];
  return errores.red;
}
