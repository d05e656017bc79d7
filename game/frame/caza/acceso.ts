// The hunt as the rest of the frame reaches it. The hunt builds on the frame's
// pieces (saving, walking, panels, the bar) and those call back into it, so
// they go through this module, which the hunt fills in when it loads
// (`conectarAventura`); each member is read at the call.
import type { aventura as Aventura } from ".";

type Caza = typeof Aventura;

let conectada: Caza | null = null;

export function conectarAventura(real: Caza): void {
  conectada = real;
}

function a(): Caza {
  if (!conectada) throw new Error("la cacería se usó antes de cargarse");
  return conectada;
}

export const aventura: Caza = {
  iniciar: () => a().iniciar(),
  preparar: (...x) => a().preparar(...x),
  contacto: (...x) => a().contacto(...x),
  animar: (...x) => a().animar(...x),
  recibir: (...x) => a().recibir(...x),
  pasoDeSala: (...x) => a().pasoDeSala(...x),
  tecla: (...x) => a().tecla(...x),
  equipo: () => a().equipo(),
  habilitar: (...x) => a().habilitar(...x),
  mensaje: (...x) => a().mensaje(...x),
  ocupado: () => a().ocupado(),
  entrenando: () => a().entrenando(),
  tocar: (...x) => a().tocar(...x),
  escudo: (...x) => a().escudo(...x),
  insignia: (...x) => a().insignia(...x),
  dibujar: (...x) => a().dibujar(...x),
};
