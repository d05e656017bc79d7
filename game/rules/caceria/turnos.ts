// The earlier turn-based duel, kept for rooms that still play it. Each mode's
// length goes into both the duel and the hunt clock, which the room counts down.
import type { Caza, DueloPorTurnos, ModoTurnos } from "./tipos";
import { esDueloFijo } from "./valores";

export const duraciones: Readonly<Record<ModoTurnos, number>> = {
  listo: 0,
  carga: 930,
  impacto: 520,
  ventaja: 1340,
  corte: 690,
  repliegue: 910,
  caida: 1380,
};

export type Orden = "empezar" | "esquivar" | "atacar";

export function dueloPorTurnos(): DueloPorTurnos {
  return { vida: 3, vigor: 5, turno: 0, modo: "listo", duracion: 0, esquivo: false };
}

function entero(v: unknown): number {
  return typeof v === "number" && Number.isInteger(v) && v > 0 ? v : 0;
}

/** The turn-based duel under way, or null when the call does not apply. */
function enCurso(c: Caza, combates: boolean): DueloPorTurnos | null {
  if (!combates || c.fase !== "duelo") return null;
  const d = c.duelo;
  if (typeof d !== "object" || d === null || esDueloFijo(d)) return null;
  return d as DueloPorTurnos;
}

function entrar(c: Caza, d: DueloPorTurnos, modo: ModoTurnos): void {
  // The minotaur speeds up every two rounds, three times at most.
  const ritmo = Math.min(3, Math.floor(entero(d.turno) / 2));
  let largo = duraciones[modo];
  if (modo === "carga") largo -= 65 * ritmo;
  if (modo === "ventaja") largo -= 90 * ritmo;
  d.modo = modo;
  d.duracion = largo;
  c.resta = largo;
}

export function actuar(c: Caza, combates: boolean, orden: Orden): boolean {
  const d = enCurso(c, combates);
  if (!d) return false;
  if (orden === "empezar" && d.modo === "listo") {
    entrar(c, d, "repliegue");
    return true;
  }
  if (orden === "esquivar" && d.modo === "carga" && d.esquivo !== true) {
    d.esquivo = true;
    return true;
  }
  if (orden === "atacar" && d.modo === "ventaja") {
    d.vigor = Math.max(0, entero(d.vigor) - 1);
    entrar(c, d, "corte");
    return true;
  }
  return false;
}

export function avanzar(c: Caza, combates: boolean): void {
  const d = enCurso(c, combates);
  if (!d) return;
  switch (d.modo) {
    case "repliegue":
      d.turno = entero(d.turno) + 1;
      d.esquivo = false;
      entrar(c, d, "carga");
      break;
    case "carga":
      if (d.esquivo !== true) d.vida = Math.max(0, entero(d.vida) - 1);
      entrar(c, d, "impacto");
      break;
    case "impacto":
      entrar(c, d, entero(d.vida) === 0 ? "caida" : d.esquivo === true ? "ventaja" : "repliegue");
      break;
    case "ventaja":
      entrar(c, d, "repliegue");
      break;
    case "corte":
      entrar(c, d, entero(d.vigor) > 0 ? "repliegue" : "caida");
      break;
    case "caida":
      c.fase = entero(d.vida) > 0 ? "victoria" : "fin";
      c.resta = 0;
      break;
  }
}
