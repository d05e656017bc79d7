// The restart confirmation and the restart itself.
import { Partida } from "../../../maze";
import { efectos, TrabajoEnReposo } from "../../../map";
import { grupo } from "../../../rooms";
import { foco, ocultarAviso } from "../../vista/aviso";
import { deidad } from "../../zeus/deidad";
import { panel } from "../dialogo";
import { leerPanel } from "../foco";
import { dialogoAbierto, elemento, ponerTexto } from "../../vista/elementos";
import { marco, paneles, partida, ponerPartida } from "../../juego/estado";
import { ocultarFlash } from "../../vista/flash";
import { detener } from "../../entrada/desplazamiento";
import type { Medidas } from "../opciones/medidas";
import { pasosDeFondoPagado, pintarFondo, type FondoHecho } from "../../juego/presentar";
import { azarSeguro, leerModo, semillaReinicio, textosReinicio, type ModoReinicio } from "./modos";

const duracionCompleta = 4000;

function pendientes(): Medidas | null {
  return paneles().medidasPendientes;
}

/** Drops sizes and amounts chosen for a restart that did not happen. */
export function olvidarMedidas(): void {
  paneles().medidasPendientes = null;
  preparada?.obra.abandonar();
  preparada = null;
}

// What a restart builds is known once its confirmation shows: the new game
// and its background are made then, while the page is idle, and the click
// only puts them in place (built at once they were a frame of 50–70 ms on the
// largest board). Made for one game, mode, size and look, or not used.
interface Preparada {
  clave: string;
  anterior: Partida;
  obra: TrabajoEnReposo<{ partida: Partida; fondo: FondoHecho | null }>;
}
let preparada: Preparada | null = null;

interface Entradas {
  filas: number;
  columnas: number;
  opciones: Partida["opciones"];
  tema: Partida["tema"];
  heroe: Partida["heroe"];
}

function entradas(actual: Partida): Entradas {
  const medidas = pendientes();
  return {
    filas: medidas?.filas ?? actual.tablero.filas,
    columnas: medidas?.columnas ?? actual.tablero.columnas,
    opciones: { ...(medidas?.opciones ?? actual.opciones) },
    tema: actual.tema,
    heroe: actual.heroe,
  };
}

const claveDe = (modo: ModoReinicio, e: Entradas) => JSON.stringify([modo, e.filas, e.columnas, e.opciones, e.tema, e.heroe]);

function* construir(datos: Entradas & { semilla: number }): Generator<unknown, { partida: Partida; fondo: FondoHecho | null }, void> {
  const partida = new Partida(datos);
  yield;
  return { partida, fondo: yield* pasosDeFondoPagado(partida) };
}

function preparar(modo: ModoReinicio): void {
  preparada?.obra.abandonar();
  preparada = null;
  if (grupo.enSala()) return;
  const actual = partida();
  const datos = entradas(actual);
  const semilla = semillaReinicio(modo, actual.semilla, azarSeguro);
  preparada = { clave: claveDe(modo, datos), anterior: actual, obra: new TrabajoEnReposo(construir({ ...datos, semilla })) };
}

/** The game made ahead for exactly this restart, finished now if need be; else null. */
function tomarPreparada(modo: ModoReinicio, actual: Partida, datos: Entradas): { partida: Partida; fondo: FondoHecho | null } | null {
  const p = preparada;
  preparada = null;
  if (!p || p.anterior !== actual || p.clave !== claveDe(modo, datos)) {
    p?.obra.abandonar();
    return null;
  }
  return p.obra.terminar();
}

/** Prepares and shows the confirmation of a restart mode. */
export function confirmar(modo: string, medidas?: Medidas | null): void {
  if (grupo.enSala() && !grupo.anfitrion()) {
    panel("");
    grupo.permiso();
    return;
  }
  const m = paneles();
  const elegido = leerModo(modo);
  m.medidasPendientes = medidas ?? null;
  m.modoReinicio = elegido;
  m.panelAnterior = dialogoAbierto() ? leerPanel(elemento("manual").dataset.panel) : "";
  const t = partida().tablero;
  const nuevo = medidas ?? { filas: t.filas, columnas: t.columnas };
  const textos = textosReinicio(elegido, nuevo, grupo.enSala());
  ponerTexto(elemento("pregunta"), textos.pregunta);
  ponerTexto(elemento("consecuencia"), textos.consecuencia);
  ponerTexto(elemento("reiniciar"), textos.boton);
  panel("confirmar");
  preparar(elegido);
}

// Everything of the old game that must not leak into the new one.
function despejar(): void {
  const m = marco();
  efectos.limpiar();
  deidad.cancelar();
  detener();
  m.paso = null;
  m.recorrido = [];
  m.giro = 1;
  m.celebracion = null;
  m.jugando = false;
  m.inicioCirculo = null;
  ocultarFlash();
  ocultarAviso();
}

/** Starts the new game of the chosen mode (the confirmed one unless told). */
export function reiniciar(modo: string = paneles().modoReinicio): void {
  const m = paneles();
  const elegido = leerModo(modo);
  despejar();
  const actual = partida();
  const datos = entradas(actual);
  const { filas, columnas, opciones } = datos;
  const hecha = grupo.enSala() ? null : tomarPreparada(elegido, actual, datos);
  const semilla = hecha?.partida.semilla ?? semillaReinicio(elegido, actual.semilla, azarSeguro);
  if (grupo.enSala()) {
    m.medidasPendientes = null;
    panel("");
    if (!grupo.anfitrion()) grupo.permiso();
    else grupo.enviar({ tipo: "nuevo", filas, columnas, opciones, semilla, tema: actual.tema });
    return;
  }
  ponerPartida(hecha?.partida ?? new Partida({ ...datos, semilla }));
  m.medidasPendientes = null;
  pintarFondo(duracionCompleta, hecha?.fondo ?? undefined);
  panel("");
  foco();
}
