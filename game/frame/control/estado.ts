// The controller's state for the one duel dialog of the document, shared by
// its input, step, replay and panel pieces.
import type { Caza, DueloCnosos } from "../../rules";
import { elemento } from "../vista/elementos";
import type { Cine } from "./cine";
import { nuevoCiclo } from "./ciclo";
import { Grabacion } from "./grabacion";
import { Cola, Lote, type CabeceraLote } from "./lote";
import type { Palanca } from "./mapa";
import { Pulsos } from "./pulsos";

/** The part of a hunt record the controller reads. */
export interface CazaDelDuelo {
  duelo: Caza["duelo"] | DueloCnosos | null;
  numero?: number;
}

export const pulsos = new Pulsos();
export const ciclo = nuevoCiclo();
export const lote = new Lote();
export const grabacion = new Grabacion();
export const remotos = new WeakMap<DueloCnosos, Cola>();
export const cabecera: CabeceraLote = { numero: 0, t0: 0, n: 0 };
export const palanca: Palanca = { bits: 0, x: 0, y: 0 };

export const vista = {
  duelo: null as DueloCnosos | null,
  propio: false,
  nombre: "",
  practica: false,
  ultimo: 0,
  pulsado: 0,
  mando: 0,
  pad: false,
  anterior: 0,
  ignorarInicio: false,
  punteroPalanca: null as number | null,
  caza: null as CazaDelDuelo | null,
  cine: null as Cine | null,
  iniciado: false,
};

export function esCnosos(d: unknown): d is DueloCnosos {
  return !!d && typeof d === "object" && (d as { cn?: unknown }).cn === 1;
}

export function guia(): HTMLElement {
  return elemento("guiaDuelo");
}

export function pausado(): boolean {
  return !guia().hidden;
}

export function dialogo(): HTMLDialogElement {
  return elemento<HTMLDialogElement>("encuentro");
}

export function mostrarSi(id: string, visible: boolean): void {
  const n = elemento(id);
  if (n.hidden === visible) n.hidden = !visible;
}
