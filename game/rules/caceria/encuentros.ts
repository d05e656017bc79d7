// Meetings between heroes and minotaurs, and how an encounter is closed.
import { Cnosos } from "../cnosos";
import { olvidarPlanes } from "../rondas/memoria";
import { descontar, sumarEscudo } from "./escudos";
import { dueloPorTurnos } from "./turnos";
import type { Caza, HeroeCaza } from "./tipos";
import { cuenta, esDueloFijo, esEntero, esId, lista, reservasDe } from "./valores";

const DOS_A_LA_32 = 4294967296;

function semillaDelDuelo(numero: number, encontrada: number, punto: number): number {
  return (numero * 228017 + encontrada * 547 + punto * 477) % DOS_A_LA_32;
}

export function contacto(c: Caza, combates: boolean, heroe: HeroeCaza, anterior?: number): boolean {
  if (c.fase !== "laberinto" || c.ganada === true) return false;
  if (typeof heroe !== "object" || heroe === null) return false;
  const pos = heroe?.pos;
  const id = heroe?.id;
  let cambio = false;
  if (c.iniciada !== true) {
    c.iniciada = true;
    cambio = true;
  }
  const espadas = lista(c.espadas);
  const escudo = espadas.indexOf(pos);
  if (escudo >= 0) {
    espadas.splice(escudo, 1);
    sumarEscudo(c, id);
    cambio = true;
  }
  const bestias = lista(c.bestias);
  const encontrada = bestias.indexOf(pos);
  if (encontrada < 0) return cambio;

  if (heroe.pelea === true) {
    const numero = cuenta(c.numero) + 1;
    c.enfrentado = encontrada;
    if (esId(anterior)) c.retirada = anterior;
    else delete c.retirada;
    c.rival = id;
    c.fase = "duelo";
    c.resta = 0;
    c.numero = numero;
    c.duelo = Cnosos.nueva(semillaDelDuelo(numero, encontrada, pos));
    return true;
  }
  if (!combates) {
    c.duelo = null;
    if (descontar(c, id)) {
      c.rival = null;
      // The minotaur is pushed back to where the mover came from, unless another one stands there.
      if (esId(anterior) && !bestias.includes(anterior)) bestias[encontrada] = anterior;
      c.resta = 2200;
      c.cerca = true;
    } else {
      c.rival = id;
      c.fase = "fin";
      c.resta = 0;
    }
    return true;
  }
  c.enfrentado = encontrada;
  c.rival = id;
  const armado = cuenta(c.armado) > 0;
  c.fase = armado ? "duelo" : "fin";
  c.resta = 0;
  c.duelo = armado ? dueloPorTurnos() : null;
  return true;
}

export function resolverDuelo(c: Caza): boolean {
  if (c.fase !== "duelo" || !esDueloFijo(c.duelo)) return false;
  const modo = c.duelo.modo;
  if (modo === "victoria") c.fase = "victoria";
  else if (modo === "derrota") c.fase = descontar(c, c.rival as number) ? "salvado" : "fin";
  else return false;
  c.resta = 0;
  return true;
}

export function continuar(c: Caza): boolean {
  const bestias = lista(c.bestias);
  const enfrentado = esEntero(c.enfrentado) && c.enfrentado >= 0 && c.enfrentado < bestias.length ? c.enfrentado : -1;
  if (c.fase === "victoria") {
    if (enfrentado >= 0) bestias.splice(enfrentado, 1);
    // A won turn-based duel still costs the shield it was fought with; with
    // per-hero shields it comes out of the rival's reserve as well, or the
    // total would stop matching the heroes' own counts.
    if (!esDueloFijo(c.duelo)) {
      c.armado = Math.max(0, cuenta(c.armado) - 1);
      const reservas = reservasDe(c);
      if (reservas && esEntero(c.rival) && cuenta(reservas[c.rival]) > 0) reservas[c.rival] = cuenta(reservas[c.rival]) - 1;
    }
    olvidarPlanes(c);
    c.resta = bestias.length > 0 ? 3500 : 0;
    c.cerca = false;
  } else if (c.fase === "salvado") {
    const retirada = c.retirada;
    if (enfrentado >= 0 && esId(retirada) && !bestias.includes(retirada)) bestias[enfrentado] = retirada;
    olvidarPlanes(c);
    c.resta = 3000;
    c.cerca = true;
  } else if (c.fase !== "ganada") {
    return false;
  }
  c.fase = "laberinto";
  c.duelo = null;
  c.rival = null;
  return true;
}

export function ganar(c: Caza): boolean {
  if (c.ganada === true) return false;
  olvidarPlanes(c);
  c.fase = "ganada";
  c.ganada = true;
  c.resta = 0;
  c.cerca = false;
  c.bestias = [];
  c.duelo = null;
  return true;
}
