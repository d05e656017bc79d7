// The running game and the frame's variables. One instance per document;
// every module of the frame reads and changes them through these functions.
import type { Partida } from "../../maze";
import type { Escena } from "../../map";
import type { NombrePanel } from "../paneles/foco";
import type { Medidas, NombreTamano } from "../paneles/opciones/medidas";
import type { ModoReinicio } from "../paneles/reinicio/modos";

/** A map pixel with the point id when it is a point. */
export interface Lugar {
  x: number;
  y: number;
  id?: number;
}

/** The step under way. `inicio` is a point, or a pixel for a back-step. */
export interface Paso {
  inicio: Lugar;
  fin: Lugar & { id: number };
  manual: boolean;
  veloz: boolean;
  tiempo: number;
  duracion: number;
}

/** Sparkle burst at Olympus: a copy of the point, its start and its life 0–1. */
export interface Celebracion extends Lugar {
  inicio: number;
  vida: number;
}

/** A held key's action: a direction offset, or a first-person movement letter. */
export type Accion = number | "w" | "s" | "a" | "d";

/** The hero's walking: the step under way, the route and the held keys. */
export interface Marcha {
  paso: Paso | null;
  recorrido: number[];
  giro: 1 | -1;
  pendiente: Accion | 0;
  pulsadas: Map<string | number, Accion>;
  tramo: number;
  pausaCruce: number;
  rapido: boolean;
}

/** The frame clock: the last frame's time and the game time it has run. */
export interface Reloj {
  ultimaVez: number;
  reloj: number;
}

/** What shows over the map for a while: the message, the sparkles, the flash, the countdown. */
export interface Pantalla {
  avisoHasta: number;
  celebracion: Celebracion | null;
  inicioCirculo: number | null;
  jugando: boolean;
  finFlash: number;
  temporizadorFlash: ReturnType<typeof setTimeout> | null;
  finCuenta: number;
}

/** The window modes the host put the page in. */
export interface Ventanas {
  miniWeb: boolean;
  miniMac: boolean;
  grandeMac: boolean;
}

/** The restart being confirmed and the panel to go back to. */
export interface Paneles {
  modoReinicio: ModoReinicio;
  /** the panel the confirmation was opened from, or "" from the map */
  panelAnterior: NombrePanel | "";
  /** sizes and amounts chosen in the options for the restart being confirmed */
  medidasPendientes: Medidas | null;
  tamanoElegido: NombreTamano;
}

/** Every frame variable; each module asks only for its concern's part. */
export type Variables = Marcha & Reloj & Pantalla & Ventanas & Paneles;

function inicial(): Variables {
  return {
    paso: null,
    recorrido: [],
    giro: 1,
    pendiente: 0,
    pulsadas: new Map(),
    tramo: 0,
    pausaCruce: 0,
    rapido: false,
    ultimaVez: 0,
    reloj: 0,
    avisoHasta: 0,
    celebracion: null,
    inicioCirculo: null,
    jugando: false,
    finFlash: 0,
    temporizadorFlash: null,
    finCuenta: 0,
    miniWeb: false,
    miniMac: false,
    grandeMac: false,
    modoReinicio: "mismo",
    panelAnterior: "",
    medidasPendientes: null,
    tamanoElegido: "mediano",
  };
}

const variables: Variables = inicial();
let juegoEnCurso: Partida | null = null;
let escenaDelMapa: Escena | null = null;

/** The frame variables (the same record for the whole life of the document). */
export function marco(): Variables {
  return variables;
}

// The same record seen by concern, for modules that need only that part.
export const marcha = (): Marcha => variables;
export const relojDelMarco = (): Reloj => variables;
export const pantalla = (): Pantalla => variables;
export const ventanas = (): Ventanas => variables;
export const paneles = (): Paneles => variables;

export function hayPartida(): boolean {
  return juegoEnCurso !== null;
}

/** The running game. Only called once start-up has restored one. */
export function partida(): Partida {
  if (!juegoEnCurso) throw new Error("todavía no hay partida");
  return juegoEnCurso;
}

/** Replaces the running game wholesale (start-up, restart, room). */
export function ponerPartida(nueva: Partida): void {
  juegoEnCurso = nueva;
}

export function hayEscena(): boolean {
  return escenaDelMapa !== null;
}

export function escena(): Escena {
  if (!escenaDelMapa) throw new Error("todavía no hay escena");
  return escenaDelMapa;
}

export function ponerEscena(nueva: Escena): void {
  escenaDelMapa = nueva;
}

/** A flash shows now. */
export function enFlash(): boolean {
  return variables.finFlash > 0;
}

/** The countdown runs (or waits for the player). */
export function enCuenta(): boolean {
  return juegoEnCurso?.previa === true;
}
