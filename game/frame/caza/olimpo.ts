// The team messages "Desde el Olimpo": the button that opens the writing
// panel, sending through the room, and the scroll that shows what arrives.
import { panel } from "../paneles/dialogo";
import { dialogoAbierto, elemento, ponerTexto } from "../vista/elementos";
import { aventuraEstado } from "./estado";
import { sala } from "./vecinos";

export const duracionMensaje = 12000;
export const largoMensaje = 140;

interface Lugar {
  padre: Node;
  siguiente: Node | null;
}

let casaBoton: Lugar | null = null;
let casaMensaje: Lugar | null = null;
let permitido = false;

function lugarDe(nodo: HTMLElement): Lugar {
  return { padre: nodo.parentNode!, siguiente: nodo.nextSibling };
}

function volverA(nodo: HTMLElement, lugar: Lugar | null): void {
  if (!lugar || nodo.parentNode === lugar.padre) return;
  lugar.padre.insertBefore(nodo, lugar.siguiente && lugar.siguiente.parentNode === lugar.padre ? lugar.siguiente : null);
}

function encuentroAbierto(): boolean {
  return (document.getElementById("encuentro") as HTMLDialogElement | null)?.open === true;
}

/** The trimmed text to send, or null when there is nothing to send. */
export function textoParaEnviar(crudo: string): string | null {
  const texto = crudo.trim().slice(0, largoMensaje);
  return texto ? texto : null;
}

function enviar(): void {
  const caja = elemento<HTMLTextAreaElement>("textoOlimpo");
  const texto = textoParaEnviar(caja.value);
  if (texto && sala().enSala() && !sala().detenido()) {
    sala().enviar({ tipo: "mensaje", texto });
    caja.value = "";
  }
  panel("");
}

function ocultarMensajeAhora(): void {
  const a = aventuraEstado();
  if (a.anuncio) clearTimeout(a.anuncio);
  a.anuncio = null;
  const rollo = elemento("pergamino");
  rollo.hidden = true;
  volverA(rollo, casaMensaje);
}

export function ocultarMensaje(): void {
  ocultarMensajeAhora();
}

/** Puts a visible scroll where the player looks: the encounter, the open panel, or the game area. */
export function recolocarMensaje(): void {
  const rollo = document.getElementById("pergamino");
  if (!rollo || rollo.hidden) return;
  const destino = encuentroAbierto() ? elemento("encuentro") : dialogoAbierto() ? elemento("manual") : null;
  if (destino) {
    if (rollo.parentNode !== destino) destino.appendChild(rollo);
  } else {
    volverA(rollo, casaMensaje);
  }
}

export function mensaje(nombre: string, texto: string): void {
  const a = aventuraEstado();
  ponerTexto(elemento("tituloPergamino"), String(nombre) + " · Desde el Olimpo");
  ponerTexto(elemento("textoPergamino"), String(texto));
  elemento("pergamino").hidden = false;
  recolocarMensaje();
  if (a.anuncio) clearTimeout(a.anuncio);
  a.anuncio = setTimeout(ocultarMensajeAhora, duracionMensaje);
}

/** Shows or hides the message button; hiding it also forgets what was being written. */
export function habilitar(si: boolean): void {
  permitido = si === true;
  const boton = elemento("anunciar");
  boton.hidden = !(permitido && sala().enSala());
  if (!permitido) elemento<HTMLTextAreaElement>("textoOlimpo").value = "";
}

/** The message button goes into the result of a won game… */
export function llevarBoton(): void {
  const boton = elemento("anunciar");
  const desenlace = elemento("desenlace");
  if (boton.parentNode !== desenlace) desenlace.appendChild(boton);
}

/** …and back to the controls when the dialog closes. */
export function devolverBoton(): void {
  volverA(elemento("anunciar"), casaBoton);
}

export function prepararOlimpo(): void {
  casaBoton = lugarDe(elemento("anunciar"));
  casaMensaje = lugarDe(elemento("pergamino"));
  elemento("anunciar").addEventListener("click", () => panel("escribir"));
  elemento("enviarOlimpo").addEventListener("click", enviar);
  elemento("omitir").addEventListener("click", () => panel(""));
  elemento("cerrarPergamino").addEventListener("click", ocultarMensajeAhora);
  elemento("textoOlimpo").addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || e.shiftKey || e.isComposing) return;
    e.preventDefault();
    enviar();
  });
  // a scroll shown inside the panel dialog must not vanish with it
  elemento("manual").addEventListener("close", () => queueMicrotask(recolocarMensaje));
}
