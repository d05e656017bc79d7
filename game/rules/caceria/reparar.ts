// Repair of a hunt record read back from storage (or received damaged): every
// field gets a usable value, and an encounter saved halfway is settled so that
// a reload never leaves the hero stuck in a dialog.
import { olvidarPlanes } from "../rondas/memoria";
import { contacto, continuar } from "./encuentros";
import { esPunto, rejillaDe, type Rejilla } from "./rejilla";
import type { Caza, FaseCaza, PlanoCaza, TableroCaza } from "./tipos";
import { cuenta, esDueloFijo, esEntero, esId } from "./valores";

const FASES: readonly FaseCaza[] = ["laberinto", "duelo", "victoria", "salvado", "fin", "ganada"];
const MODOS_FIJOS = ["listo", "lucha", "victoria", "derrota"];

function puntos(v: unknown, valido: (id: unknown) => boolean): number[] {
  return Array.isArray(v) ? v.filter(valido) : [];
}

/** Drops shields, minotaurs and the retreat point that are not points of the plan. */
export function repararIds(c: Caza, r: Rejilla): boolean {
  const valido = (id: unknown): boolean => esPunto(r, id);
  const bestias = puntos(c.bestias, valido);
  const cambiaronBestias = !Array.isArray(c.bestias) || bestias.length !== c.bestias.length;
  if (cambiaronBestias) {
    c.bestias = bestias;
    olvidarPlanes(c);
  }
  if (!Array.isArray(c.espadas) || c.espadas.some((id) => !valido(id))) c.espadas = puntos(c.espadas, valido);
  if ("retirada" in c && !valido(c.retirada)) delete c.retirada;
  return cambiaronBestias;
}

function opcional(c: Caza, clave: "enfrentado" | "numero" | "portador" | "protegido", valido: (v: unknown) => boolean): void {
  if (clave in c && !valido(c[clave])) delete c[clave];
}

function normalizar(c: Caza, r: Rejilla | null): void {
  const id = r ? (v: unknown) => esPunto(r, v) : esId;
  const espadas = puntos(c.espadas, id);
  if (!Array.isArray(c.espadas) || espadas.length !== c.espadas.length) c.espadas = espadas;
  const bestias = puntos(c.bestias, id);
  if (!Array.isArray(c.bestias) || bestias.length !== c.bestias.length) {
    c.bestias = bestias;
    olvidarPlanes(c);
  }
  c.armado = cuenta(c.armado);
  c.bloqueos = cuenta(c.bloqueos);
  if (!FASES.includes(c.fase)) c.fase = "laberinto";
  c.iniciada = c.iniciada === true;
  c.cerca = c.cerca === true;
  c.ganada = c.ganada === true;
  if (typeof c.resta !== "number" || !Number.isFinite(c.resta)) {
    c.resta = c.fase === "laberinto" && c.bestias.length > 0 ? 3800 : 0;
  }
  if (!esEntero(c.rival)) c.rival = null;
  if (typeof c.duelo !== "object") c.duelo = null;
  if ("retirada" in c && !id(c.retirada)) delete c.retirada;
  opcional(c, "enfrentado", esEntero);
  opcional(c, "numero", (v) => esEntero(v) && v >= 0);
  opcional(c, "portador", esEntero);
  opcional(c, "protegido", esEntero);
  if ("reservas" in c && (typeof c.reservas !== "object" || c.reservas === null)) delete c.reservas;
}

function dueloFijoVivo(d: unknown): boolean {
  return esDueloFijo(d) && MODOS_FIJOS.includes(d.modo);
}

/**
 * `pos` is the hero's point. Board and plan are optional: with them, ids that are
 * not points of this plan are dropped too.
 */
export function reanudar(c: Caza, combates: boolean, pos: number, t?: TableroCaza, plano?: PlanoCaza): void {
  if (typeof c !== "object" || c === null) return;
  normalizar(c, t && plano ? rejillaDe(t, plano) : null);
  // A fixed-step duel simply resumes where it was saved.
  if (combates || dueloFijoVivo(c.duelo)) return;
  if (c.fase === "victoria") {
    continuar(c);
  } else if (c.fase === "duelo") {
    // An unfinished turn-based duel is decided by the classic shield rule.
    c.fase = "laberinto";
    contacto(c, false, { id: c.rival ?? 0, pos });
  }
  c.duelo = null;
}
