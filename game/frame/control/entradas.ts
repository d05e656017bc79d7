// Keys, pointer, stick and gamepad: what they hold for the next steps, and
// the pause they open or close.
import { Cnosos } from "../../rules";
import { elemento, ponerTexto } from "../vista/elementos";
import { bitDeAtaque, bitPausa, bitsDeRaton, bitsDeTecla, botonesDuelo, leerPalanca, palabraDeMando, type MandoLeido } from "./mapa";
import { sala } from "./sala";
import { dialogo, guia, palanca, pausado, pulsos, vista } from "./estado";

function puedeTocar(): boolean {
  const d = vista.duelo;
  return !!d && d.modo === "lucha" && !pausado() && vista.propio;
}

export function soltarTodo(): void {
  pulsos.limpiar();
  vista.punteroPalanca = null;
  centrarPalanca();
}

export function pausa(): void {
  if (sala.enSala() || !vista.duelo) return;
  const g = guia();
  g.hidden = !g.hidden;
  soltarTodo();
  if (!g.hidden) elemento("reanudarDuelo").focus();
  else dialogo().focus();
}

export function tecla(e: KeyboardEvent): void {
  const nombre = (e.key ?? "").toLowerCase();
  if (nombre === "escape" || nombre === "p") {
    e.preventDefault();
    if (!e.repeat) pausa();
    return;
  }
  if (pausado()) return;
  const d = vista.duelo;
  if (nombre === "enter" && d?.modo === "listo") {
    const luchar = elemento<HTMLButtonElement>("luchar");
    if (!luchar.hidden) {
      e.preventDefault();
      luchar.click();
    }
    return;
  }
  const bits = bitsDeTecla(nombre);
  if (bits === 0) return;
  e.preventDefault();
  if (!e.repeat && d?.modo === "lucha") pulsos.tomar(e.code || nombre, bits);
}

export function soltarTecla(e: KeyboardEvent): void {
  pulsos.soltar(e.code || (e.key ?? "").toLowerCase());
}

function centrarPalanca(): void {
  const caja = document.getElementById("direccionDuelo");
  if (!caja) return;
  caja.style.setProperty("--x", "0px");
  caja.style.setProperty("--y", "0px");
}

function dirigir(e: PointerEvent): void {
  const caja = elemento("direccionDuelo").getBoundingClientRect();
  leerPalanca(e.clientX, e.clientY, caja.left, caja.top, caja.width, caja.height, palanca);
  const nodo = elemento("direccionDuelo");
  nodo.style.setProperty("--x", palanca.x.toFixed(1) + "px");
  nodo.style.setProperty("--y", palanca.y.toFixed(1) + "px");
  pulsos.tomar(e.pointerId, palanca.bits);
  // zero bits remove the source, but the pointer still holds the stick
}

export function presionar(e: PointerEvent): void {
  if (!puedeTocar()) return;
  const objetivo = e.target instanceof Element ? e.target : null;
  const boton = objetivo?.closest<HTMLElement>("#jugadas button[data-ataque]");
  const enPalanca = objetivo?.closest("#direccionDuelo");
  let bits = 0;
  if (boton) bits = bitDeAtaque(boton.dataset.ataque);
  else if (enPalanca) {
    vista.punteroPalanca = e.pointerId;
    dirigir(e);
  } else if (objetivo?.closest("button, input, a")) return;
  else if (e.pointerType === "touch") return;
  else bits = bitsDeRaton(e.button);
  if (!enPalanca) {
    if (bits === 0) return;
    pulsos.tomar(e.pointerId, bits);
  }
  e.preventDefault();
  try {
    dialogo().setPointerCapture(e.pointerId);
  } catch {
    // a pointer that already went away: its release will not come, drop it now
    pulsos.soltar(e.pointerId);
  }
}

export function moverPuntero(e: PointerEvent): void {
  if (vista.punteroPalanca === e.pointerId && puedeTocar()) dirigir(e);
}

export function soltarPuntero(e: PointerEvent): void {
  pulsos.soltar(e.pointerId);
  if (vista.punteroPalanca === e.pointerId) {
    vista.punteroPalanca = null;
    centrarPalanca();
  }
}

export function clicDeAccion(e: MouseEvent, bit: number): void {
  // a click with pointer detail was already held through the press
  if (e.detail !== 0 || !puedeTocar()) return;
  pulsos.sumar(bit);
}

// ---- gamepad -----------------------------------------------------------

function primerMando(): MandoLeido | null {
  try {
    const lista = navigator.getGamepads?.() ?? [];
    for (const m of lista) if (m && m.connected !== false) return m;
  } catch {
    // a failed read counts as no gamepad
  }
  return null;
}

function rotular(conMando: boolean): void {
  for (const b of botonesDuelo) {
    const kbd = document.querySelector(`#${b.id} kbd`);
    if (kbd) ponerTexto(kbd, conMando ? b.mando : b.teclado);
  }
  const rotulo = document.querySelector("#direccionDuelo kbd");
  if (rotulo) ponerTexto(rotulo, conMando ? "L" : "W A S D");
}

export function leerMando(): void {
  const m = primerMando();
  const conMando = m !== null;
  if (conMando !== vista.pad) {
    vista.pad = conMando;
    rotular(conMando);
  }
  let w = palabraDeMando(m);
  const nuevo = w & ~vista.anterior;
  vista.anterior = w;
  if (nuevo & bitPausa) pausa();
  const rodar = Cnosos.teclas.rodar;
  const d = vista.duelo;
  if (nuevo & rodar && d?.modo === "listo" && !pausado()) {
    const luchar = elemento<HTMLButtonElement>("luchar");
    if (!luchar.hidden) {
      luchar.click();
      vista.ignorarInicio = true;
    }
  }
  if (!(w & rodar)) vista.ignorarInicio = false;
  if (vista.ignorarInicio) w &= ~rodar;
  vista.mando = w & ~bitPausa & 0xffff;
}
