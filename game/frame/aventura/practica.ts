// Practice fights: a copy of the hunt in a duel of its own, with saving off,
// so the real record comes back exactly as it was.
import { Cnosos, type Caza } from "../../rules";
import { abrirOpciones } from "../opciones";
import { partida } from "../estado";
import { presentar } from "./encuentro";
import { aventuraEstado } from "./estado";
import { caza, ponerCaza, semillaAzar } from "./registro";
import { sala } from "./vecinos";

/** The hunt record of a practice fight, made from the real one without touching it. */
export function copiaDePractica(real: Caza, semilla: number): Caza {
  const registro = structuredClone(real) as Caza;
  registro.fase = "duelo";
  registro.rival = 0;
  registro.duelo = Cnosos.nueva(semilla >>> 0);
  registro.resta = 0;
  return registro;
}

// The practice record on show, to recognise it when the game is set up again.
let copia: Caza | null = null;

/** Drops a practice without showing anything; the real record returns if the game still holds the copy. */
export function soltarPractica(): void {
  const a = aventuraEstado();
  if (a.practica !== null && copia !== null && caza() === copia) partida().caza = a.practica as Caza;
  a.practica = null;
  copia = null;
}

export function entrenando(): boolean {
  return aventuraEstado().practica !== null;
}

/** "Practicar pelea" and "Otra pelea": always from the real record. */
export function entrenar(): void {
  if (sala().enSala()) return;
  const a = aventuraEstado();
  const actual = caza();
  if (!actual) return;
  if (a.practica === null) a.practica = actual;
  copia = copiaDePractica(a.practica as Caza, semillaAzar());
  ponerCaza(copia);
  presentar();
}

/** Puts the real record back, shows it and reopens the options panel. */
export function terminarPractica(): void {
  const a = aventuraEstado();
  if (a.practica === null) return;
  soltarPractica();
  presentar();
  abrirOpciones();
}
