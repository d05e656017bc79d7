// What the rooms call back in the frame: the message line, the panels, the
// running game, the hunt and Zeus. The frame sits above the rooms and hands
// these over through `conectarMarco` when it loads, so that no module here
// imports it; each is read at the call.
import type * as Marco from "../frame";

type Aventura = typeof Marco.aventura;
type Deidad = typeof Marco.deidad;

export interface MarcoDeSalas {
  aviso: typeof Marco.aviso;
  foco: typeof Marco.foco;
  panel: typeof Marco.panel;
  actualizar: typeof Marco.actualizar;
  marco: typeof Marco.marco;
  partida: typeof Marco.partida;
  hayPartida: typeof Marco.hayPartida;
  ponerPartida: typeof Marco.ponerPartida;
  guardar: typeof Marco.guardar;
  pintarFondo: typeof Marco.pintarFondo;
  restante: typeof Marco.restante;
  detener: typeof Marco.detener;
  ocultarFlash: typeof Marco.ocultarFlash;
  aventura: Pick<Aventura, "equipo" | "habilitar" | "mensaje" | "recibir" | "pasoDeSala">;
  deidad: Pick<Deidad, "posiciones" | "marcar" | "actualizar" | "cancelar" | "evento">;
}

let conectado: MarcoDeSalas | null = null;

export function conectarMarco(nuevo: MarcoDeSalas): void {
  conectado = nuevo;
}

function m(): MarcoDeSalas {
  if (!conectado) throw new Error("las salas se usaron antes de cargar el marco");
  return conectado;
}

export const aviso: MarcoDeSalas["aviso"] = (...a) => m().aviso(...a);
export const foco: MarcoDeSalas["foco"] = () => m().foco();
export const panel: MarcoDeSalas["panel"] = (...a) => m().panel(...a);
export const actualizar: MarcoDeSalas["actualizar"] = () => m().actualizar();
export const marco: MarcoDeSalas["marco"] = () => m().marco();
export const partida: MarcoDeSalas["partida"] = () => m().partida();
export const hayPartida: MarcoDeSalas["hayPartida"] = () => m().hayPartida();
export const ponerPartida: MarcoDeSalas["ponerPartida"] = (...a) => m().ponerPartida(...a);
export const guardar: MarcoDeSalas["guardar"] = () => m().guardar();
export const pintarFondo: MarcoDeSalas["pintarFondo"] = (...a) => m().pintarFondo(...a);
export const restante: MarcoDeSalas["restante"] = (...a) => m().restante(...a);
export const detener: MarcoDeSalas["detener"] = () => m().detener();
export const ocultarFlash: MarcoDeSalas["ocultarFlash"] = () => m().ocultarFlash();

export const aventura: MarcoDeSalas["aventura"] = {
  equipo: () => m().aventura.equipo(),
  habilitar: (...a) => m().aventura.habilitar(...a),
  mensaje: (...a) => m().aventura.mensaje(...a),
  recibir: (...a) => m().aventura.recibir(...a),
  pasoDeSala: (...a) => m().aventura.pasoDeSala(...a),
};

export const deidad: MarcoDeSalas["deidad"] = {
  get posiciones() {
    return m().deidad.posiciones;
  },
  marcar: (...a) => m().deidad.marcar(...a),
  actualizar: (...a) => m().deidad.actualizar(...a),
  cancelar: () => m().deidad.cancelar(),
  evento: (...a) => m().deidad.evento(...a),
};
