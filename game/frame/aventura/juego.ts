// Driving the hunt: setting it up for every game, the hero's steps, the hunt
// clock and its rounds, the duel's frames, and what a room sends.
import type { Caza } from "../../rules";
import { sonidos } from "../../map";
import { dialogoAbierto } from "../elementos";
import { enCuenta, partida } from "../estado";
import { guardar } from "../guardado";
import { cuentaEscudos } from "./cambios";
import { anunciarCambios } from "./anuncios";
import { dueloFijo, presentar } from "./encuentro";
import { aventuraEstado } from "./estado";
import { refrescarAlerta } from "./linea";
import { Control, duelosDisponibles } from "./mando";
import { habilitar, ocultarMensaje } from "./olimpo";
import { soltarPractica } from "./practica";
import { contarReloj, mascaraDeAltares } from "./reloj";
import { caza, heroeLocal, ponerCaza, reglas, semillaAzar } from "./registro";
import { esPropio, olvidarDespedida, sala } from "./vecinos";

/** How long the hint about shields and minotaurs shows after set-up. */
export const duracionPista = 5600;

// A fixed-step duel that this document cannot fight is settled by the shield
// rule, just as a restored duel of an unknown kind is.
function sinDuelosFijos(c: Caza): void {
  if (duelosDisponibles || c.fase !== "duelo" || !dueloFijo(c.duelo)) return;
  c.fase = "laberinto";
  c.duelo = null;
  reglas.contacto(c, { id: typeof c.rival === "number" ? c.rival : 0, pos: partida().pos });
}

/** Every new or changed game: create or repair the hunt and show it. */
export function preparar(): void {
  const p = partida();
  const a = aventuraEstado();
  olvidarDespedida();
  soltarPractica();
  if (!sala().enSala()) {
    if (!caza()) {
      const nueva = reglas.crear(p.tablero, p.plano, semillaAzar(), p.opciones);
      ponerCaza(nueva);
      // a finished game restored without its hunt is a won game
      if (p.completa && p.pos === p.tablero.centro && p.potente && reglas.ganar(nueva)) reglas.continuar(nueva);
    }
    const c = caza()!;
    reglas.reanudar(c, p.pos, p.tablero, p.plano);
    sinDuelosFijos(c);
  }
  a.impacto = 0;
  a.brilloFinal = false;
  if (!sala().enSala()) {
    habilitar(false);
    ocultarMensaje();
  }
  a.camino = [];
  a.ultimaFase = "";
  a.ultimo = 0;
  a.plazo = performance.now() + duracionPista;
  a.alerta = null;
  presentar();
}

/** The hero entered a point (single player): the win, then the hunt's meeting rule. */
export function contacto(movio: boolean, anterior: number): void {
  if (sala().enSala()) return;
  const c = caza();
  if (!c || !movio) return;
  const p = partida();
  if (p.completa && p.pos === p.tablero.centro && reglas.ganar(c)) {
    presentar();
    return;
  }
  const antes = cuentaEscudos(c);
  if (reglas.contacto(c, heroeLocal(), anterior)) {
    anunciarCambios(antes, c);
    presentar();
  }
}

function ronda(c: Caza, ahora: number): void {
  const a = aventuraEstado();
  const p = partida();
  a.camino = [...c.bestias];
  a.ultimo = ahora;
  const antes = cuentaEscudos(c);
  reglas.ronda(c, p.tablero, p.plano, [heroeLocal()], mascaraDeAltares(p.tablero.altares, p.encendidos));
  // no minotaur left to move: the clock has nothing to count
  if (c.fase === "laberinto" && c.resta <= 0) c.resta = 0;
  if (c.bloqueos !== antes.bloqueos) {
    anunciarCambios(antes, c);
    refrescarAlerta(ahora);
  } else if (c.cerca) {
    sonidos.emitir("pisada");
  }
  if (c.fase !== "laberinto") presentar();
  else guardar();
}

/** Once per working frame (maze) or animation frame (busy). */
export function animar(ahora: number, ms: number): void {
  if (document.hidden || sala().detenido()) return;
  const c = caza();
  if (!c) return;
  const a = aventuraEstado();
  if (c.fase === "laberinto") {
    refrescarAlerta(ahora);
    const pausas = { oculta: document.hidden, dialogo: dialogoAbierto(), cuenta: enCuenta(), sala: sala().enSala() };
    if (a.practica === null && contarReloj(c, ms, pausas)) ronda(c, ahora);
    return;
  }
  if (!c.duelo) return;
  if (c.fase !== "duelo") {
    const arena = a.arena;
    if (arena)
      Control.revisar(ms, (d) => {
        a.tiempo += ms / 1000;
        arena.dibujar(d, a.tiempo, true);
      });
    return;
  }
  const propio = esPropio(c.rival);
  if (!dueloFijo(c.duelo) || !a.arena || !Control.avanzar(c, ms, propio)) return;
  a.tiempo += ms * 0.001;
  a.arena.dibujar(c.duelo, a.tiempo, false);
  if (sala().enSala()) return;
  const modo = c.duelo.modo;
  if (modo !== "victoria" && modo !== "derrota") return;
  if (a.practica !== null) {
    c.fase = (c.duelo as { vida: number }).vida > 0 ? "victoria" : "fin";
  } else {
    const antes = cuentaEscudos(c);
    if (reglas.resolverDuelo(c)) anunciarCambios(antes, c);
  }
  presentar();
}

/** A whole hunt record from the room, with the effect that changed it. */
export function recibir(nueva: unknown, efecto: unknown): void {
  if (typeof nueva !== "object" || nueva === null) return;
  const actual = caza();
  const antes = cuentaEscudos(actual);
  ponerCaza(nueva as Caza);
  if (actual) anunciarCambios(antes, nueva as Caza, (efecto ?? null) as { tipo?: string } | null);
  presentar();
}

/** The room moved its minotaurs: glide them from where they stood. */
export function pasoDeSala(ids: unknown, cerca: unknown): void {
  const c = caza();
  if (!c || !Array.isArray(ids)) return;
  const a = aventuraEstado();
  a.camino = [...c.bestias];
  a.ultimo = performance.now();
  c.bestias = ids.filter((id): id is number => typeof id === "number" && Number.isInteger(id));
  c.cerca = cerca === true;
  if (c.cerca) sonidos.emitir("pisada");
  refrescarAlerta();
}
