// The restart confirmation and the restart itself.
import { Partida } from "../../../maze";
import { efectos } from "../../../map";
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
import { pintarFondo } from "../../juego/presentar";
import { azarSeguro, leerModo, semillaReinicio, textosReinicio } from "./modos";

const duracionCompleta = 4000;

function pendientes(): Medidas | null {
  return paneles().medidasPendientes;
}

/** Drops sizes and amounts chosen for a restart that did not happen. */
export function olvidarMedidas(): void {
  paneles().medidasPendientes = null;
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
  const semilla = semillaReinicio(elegido, actual.semilla, azarSeguro);
  const medidas = pendientes();
  const filas = medidas?.filas ?? actual.tablero.filas;
  const columnas = medidas?.columnas ?? actual.tablero.columnas;
  const opciones = { ...(medidas?.opciones ?? actual.opciones) };
  if (grupo.enSala()) {
    m.medidasPendientes = null;
    panel("");
    if (!grupo.anfitrion()) grupo.permiso();
    else grupo.enviar({ tipo: "nuevo", filas, columnas, opciones, semilla, tema: actual.tema });
    return;
  }
  ponerPartida(new Partida({ filas, columnas, opciones, semilla, tema: actual.tema, heroe: actual.heroe }));
  m.medidasPendientes = null;
  pintarFondo(duracionCompleta);
  panel("");
  foco();
}
