// The replay of the last seconds on screen: its bar, its buttons and keys,
// and the frames it asks to be drawn.
import type { DueloCnosos } from "../../rules";
import { elemento, ponerTexto } from "../vista/elementos";
import { abrirCine, alFinal, correrCine, posicionar } from "./cine";
import { cazaActual } from "./pasos";
import { sala } from "./sala";
import { dialogo, esCnosos, grabacion, mostrarSi, vista } from "./estado";

export function presentarCine(): void {
  const c = vista.cine;
  dialogo().classList.toggle("revision", c !== null);
  mostrarSi("cine", c !== null);
  if (!c) return;
  ponerTexto(elemento("rodarCine"), c.corre ? "Pausa" : alFinal(c) ? "Repetir" : "Seguir");
  ponerTexto(elemento("ritmoCine"), c.ritmo === 1 ? "1 ×" : "½ ×");
}

export function verFinal(): void {
  if (sala.enSala()) return;
  const caza = cazaActual();
  const actual = caza && esCnosos(caza.duelo) ? caza.duelo : null;
  if (!grabacion.origen || grabacion.origen !== actual || grabacion.cuantos === 0) return;
  const c = abrirCine(grabacion);
  if (!c) return;
  vista.cine = c;
  const barra = elemento<HTMLInputElement>("instante");
  barra.min = String(c.desde);
  barra.max = String(c.hasta);
  barra.value = String(c.desde);
  presentarCine();
  elemento("rodarCine").focus();
}

export function cerrarCine(): void {
  if (!vista.cine) return;
  vista.cine = null;
  presentarCine();
  const volver = document.getElementById("verFinal");
  if (volver && !volver.hidden) volver.focus();
}

export function rodarCine(): void {
  const c = vista.cine;
  if (!c) return;
  if (alFinal(c)) {
    c.t = c.desde;
    c.corre = true;
  } else c.corre = !c.corre;
  presentarCine();
}

export function ritmoCine(): void {
  const c = vista.cine;
  if (!c) return;
  c.ritmo = c.ritmo === 1 ? 0.5 : 1;
  presentarCine();
}

export function revisar(ms: number, pintar: (d: DueloCnosos) => void): boolean {
  const c = vista.cine;
  if (!c) return false;
  const corria = c.corre;
  correrCine(c, ms);
  if (corria !== c.corre) presentarCine();
  const paso = Math.floor(c.t);
  const ancho = innerWidth;
  const alto = innerHeight;
  if (paso === c.visto && ancho === c.ancho && alto === c.alto) return true;
  c.visto = paso;
  c.ancho = ancho;
  c.alto = alto;
  const barra = elemento<HTMLInputElement>("instante");
  if (barra.value !== String(paso)) barra.value = String(paso);
  const d = posicionar(c, grabacion, paso);
  if (d) pintar(d);
  return true;
}

export function teclaCine(e: KeyboardEvent): boolean {
  if (!vista.cine) return false;
  e.preventDefault();
  if (e.key === "Escape") elemento("cerrarCine").click();
  else if (e.key === " ") elemento("rodarCine").click();
  return true;
}
