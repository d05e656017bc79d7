// The options panel "Personalizar": hero, landscape, dark-area style, board
// size and adventure amounts.
import { tamanos, temas, type Heroe, type Tema } from "../../../maze";
import { grupo } from "../../../rooms";
import { escribir } from "../../almacen/local";
import { panel } from "../dialogo";
import { elemento, ponerTexto } from "../../vista/elementos";
import { escena, paneles, partida } from "../../juego/estado";
import { guardar } from "../../almacen/guardado";
import { claveCielo } from "../../almacen/claves";
import { decidir, leerTamano, medirCampos, rotuloListo, tamanoDe, type Actual, type Campos, type Medidas, type NombreTamano } from "./medidas";
import { pintarFondo } from "../../juego/presentar";
import { confirmar, olvidarMedidas, reiniciar } from "../reinicio/reinicio";
import { Control } from "../../control/control";
import { vistaCielo, vistaHeroe, vistaPaisaje } from "./vistas";
import { anticiparPaisajes, guardarPaisaje, paisajeAnticipado, soltarPaisajes } from "./paisajesAnticipados";

const camposNumericos: readonly (keyof Campos)[] = ["filas", "columnas", "minotauros", "altares", "escudos"];

function botones(atributo: string): HTMLButtonElement[] {
  return [...elemento("personalizar").querySelectorAll<HTMLButtonElement>(`button[data-${atributo}]`)];
}

function campo(id: keyof Campos): HTMLInputElement {
  return elemento<HTMLInputElement>(id);
}

function marcar(boton: HTMLElement, pulsado: boolean): void {
  const valor = String(pulsado);
  if (boton.getAttribute("aria-pressed") !== valor) boton.setAttribute("aria-pressed", valor);
}

function actual(): Actual {
  const p = partida();
  return { filas: p.tablero.filas, columnas: p.tablero.columnas, opciones: p.opciones };
}

/** Marks the running game's hero, landscape and sky; "Volver al original" only for a seeded game. */
export function seleccion(): void {
  const p = partida();
  for (const b of botones("heroe")) marcar(b, b.dataset.heroe === p.heroe);
  for (const b of botones("tema")) marcar(b, b.dataset.tema === p.tema);
  for (const b of botones("cielo")) marcar(b, b.dataset.cielo === escena().cielo);
  elemento("clasico").hidden = p.semilla === 0;
}

/** Checks the five number fields; the measures when they are all within bounds. */
export function validarMedidas(): Medidas | null {
  const campos = Object.fromEntries(camposNumericos.map((id) => [id, campo(id).value])) as unknown as Campos;
  const medidas = medirCampos(campos, actual());
  elemento("limites").classList.toggle("error", medidas === null);
  const listo = elemento<HTMLButtonElement>("listo");
  listo.disabled = medidas === null;
  elemento<HTMLButtonElement>("otro").disabled = medidas === null;
  ponerTexto(listo, rotuloListo(medidas, actual()));
  return medidas;
}

/** Selects a size; a named one writes its rows and columns into the fields. */
export function elegirTamano(nombre: NombreTamano): void {
  paneles().tamanoElegido = nombre;
  for (const b of botones("tamano")) marcar(b, b.dataset.tamano === nombre);
  elemento("dimensiones").hidden = nombre !== "propio";
  if (nombre !== "propio") {
    const medida = tamanos[nombre];
    campo("filas").value = String(medida.filas);
    campo("columnas").value = String(medida.columnas);
  }
  validarMedidas();
}

/** "Listo" (azar false) or "Laberinto al azar" (azar true). */
export function aplicarTamano(azar: boolean): void {
  const d = decidir(validarMedidas(), actual(), azar);
  if (d.tipo === "cerrar") panel("");
  else if (d.tipo === "confirmar") confirmar(d.modo, d.medidas);
}

/** Fills the panel from the running game and opens it. */
export function abrirOpciones(): void {
  Control.opciones();
  const p = partida();
  campo("minotauros").value = String(p.opciones.minotauros);
  campo("altares").value = String(p.opciones.altares);
  campo("escudos").value = String(p.opciones.espadas);
  campo("filas").value = String(p.tablero.filas);
  campo("columnas").value = String(p.tablero.columnas);
  elegirTamano(tamanoDe(p.tablero.filas, p.tablero.columnas));
  seleccion();
  panel("personalizar");
  // a practice duel left from here must come back to exactly this moment
  guardar();
  anticiparPaisajes();
}

function elegirHeroe(heroe: Heroe): void {
  partida().heroe = heroe;
  grupo.enviar({ tipo: "heroe", heroe });
  seleccion();
  guardar();
}

// The landscape is this player's own: the room is not told.
function elegirTema(tema: Tema): void {
  const p = partida();
  if (p.tema === tema) return;
  const hecho = paisajeAnticipado(tema);
  guardarPaisaje(p.tema, { fondo: escena().fondo, llamas: p.llamas });
  p.tema = tema;
  pintarFondo(undefined, hecho ?? undefined);
  seleccion();
}

// A preference of this device, also in a room; a refused write keeps it until the window closes.
function elegirCielo(cielo: string): void {
  escena().cambiarCielo(cielo, partida());
  seleccion();
  escribir(claveCielo, cielo);
}

function alClic(id: string, accion: () => void): void {
  elemento(id).addEventListener("click", accion);
}

function cablearCampos(): void {
  for (const id of camposNumericos) {
    const c = campo(id);
    c.addEventListener("input", () => validarMedidas());
    c.addEventListener("keydown", (e) => {
      if (e.key !== "Enter") return;
      e.preventDefault();
      aplicarTamano(false);
    });
  }
}

/** Draws the previews and wires the options and confirmation buttons (once, at start-up). */
/**
 * The landscape buttons' pictures, once the landscapes are decoded: drawing
 * them sooner would decode all three on the start-up path, for a dialog
 * that is still closed.
 */
export function pintarPaisajes(): void {
  for (const b of botones("tema")) {
    const tema = b.dataset.tema as Tema;
    if (temas.includes(tema)) vistaPaisaje(b, tema);
  }
}

export function prepararOpciones(): void {
  for (const b of botones("heroe")) {
    const heroe = b.dataset.heroe as Heroe;
    vistaHeroe(b, heroe);
    b.addEventListener("click", () => elegirHeroe(heroe));
  }
  for (const b of botones("tema")) {
    const tema = b.dataset.tema as Tema;
    if (!temas.includes(tema)) continue;
    b.addEventListener("click", () => elegirTema(tema));
  }
  for (const b of botones("cielo")) {
    const cielo = b.dataset.cielo ?? "estrellas";
    vistaCielo(b, cielo);
    b.addEventListener("click", () => elegirCielo(cielo));
  }
  for (const b of botones("tamano")) {
    const nombre = leerTamano(b.dataset.tamano);
    b.addEventListener("click", () => {
      elegirTamano(nombre);
      if (nombre === "propio") campo("filas").focus();
    });
  }
  cablearCampos();
  alClic("elegir", abrirOpciones);
  alClic("azar", () => confirmar("azar"));
  alClic("otro", () => aplicarTamano(true));
  alClic("clasico", () => confirmar("original"));
  alClic("listo", () => aplicarTamano(false));
  alClic("nuevo", () => confirmar("mismo"));
  // a cancelled or closed confirmation must not leave its sizes for a later direct restart
  alClic("cancelar", () => {
    olvidarMedidas();
    panel(paneles().panelAnterior);
  });
  elemento("manual").addEventListener("close", olvidarMedidas);
  elemento("manual").addEventListener("close", soltarPaisajes);
  alClic("reiniciar", () => reiniciar());
}
