// Operations shared by the hero's and the minotaur's steps.
import { ataques, type AccionHeroe, type AccionMinotauro } from "./tablas";
import type { DueloCnosos, HeroeCnosos, MinotauroCnosos, TipoEvento } from "./registro";

/** Keeps only the newest events: the arena and the controller need no more. */
export const MAX_EVENTOS = 9;

export function emitir(d: DueloCnosos, tipo: TipoEvento, quien: HeroeCnosos | MinotauroCnosos, n: number): void {
  d.sec = d.sec + 1;
  const eventos = d.eventos;
  eventos.push({ id: d.sec, t: d.t, tipo, x: quien.x, z: quien.z, n });
  while (eventos.length > MAX_EVENTOS) eventos.shift();
}

/** Starts a hero action; the idle action and the charge count as length 1. */
export function iniciar(h: HeroeCnosos, accion: AccionHeroe): void {
  h.accion = accion;
  h.f = 0;
  h.largo = accion === "" || accion === "tensar" ? 1 : ataques[accion][0];
  h.cubre = 0;
  h.parada = 0;
  h.carga = 0;
}

export function postura(b: MinotauroCnosos, accion: AccionMinotauro, largo: number): void {
  b.accion = accion;
  b.largo = largo;
  b.f = 0;
  b.golpe = false;
  b.vel = 0;
}

/** The minotaur's guard breaks: it stands open for n steps. */
export function exponer(d: DueloCnosos, n: number): void {
  postura(d.b, "abierto", n);
  d.romper = 0;
  emitir(d, "fractura", d.b, 0);
}
