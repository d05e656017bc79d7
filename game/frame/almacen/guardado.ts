// The saved game under its storage key: restoring it at start-up and
// writing it after every change. A stored record is never written over
// unless it was read and understood (or there was none).
import { Partida } from "../../maze";
import { grupo } from "../../rooms";
import { clave, claveApartada } from "./claves";
import { escribirComprobando, intentarLeer } from "./local";
import { aventura } from "../caza/acceso";
import { ponerTexto } from "../vista/elementos";
import { hayPartida, partida } from "../juego/estado";
import { decidirLectura } from "./lecturaGuardada";

export const notaGuardado = "El avance se guarda en este dispositivo.";
export const notaSinGuardar = "El avance dura mientras esta ventana esté abierta.";
export const notaApartada = "La partida guardada no se pudo leer: quedó aparte y empezaste una nueva.";

type Registro = Record<string, unknown>;

// The stored record could not be read: saving would replace it unseen.
let sinEscribir = false;
let nota = notaGuardado;

function mostrarNota(texto: string): void {
  nota = texto;
  const elemento = document.getElementById("guardado");
  if (elemento) ponerTexto(elemento, texto);
}

// The desktop host sets this when the profile on disk can't take writes
// (full or read-only) and the page runs on storage that ends with it.
function anfitrionSinDisco(): boolean {
  return typeof (globalThis as { perfilSinGuardar?: unknown }).perfilSinGuardar === "string";
}

// A game with progress restored without a deadline must not replay the
// memorisation countdown.
function conAvance(p: Partida): boolean {
  const caza = p.caza as { iniciada?: unknown; ganada?: unknown } | null;
  const cazaEnCurso = caza !== null && (caza.iniciada === true || caza.ganada === true);
  return cazaEnCurso || p.pos !== p.tablero.salida || p.huellas.size > 1 || !p.luz || p.flashes !== 3;
}

/**
 * The game a stored text holds, or null when it is not a record of this
 * game's version. A record of this version is taken field by field by
 * Partida, which keeps what it can use.
 */
export function entenderRegistro(texto: string): Partida | null {
  let datos: unknown;
  try {
    datos = JSON.parse(texto);
  } catch {
    return null;
  }
  if (typeof datos !== "object" || datos === null || Array.isArray(datos)) return null;
  const registro = datos as Registro;
  if (registro.version !== 1) return null;
  let p: Partida;
  try {
    p = new Partida(datos);
  } catch {
    return null;
  }
  if (typeof registro.vistaHasta === "number" && Number.isFinite(registro.vistaHasta)) {
    p.vistaHasta = registro.vistaHasta;
  } else if (conAvance(p)) {
    p.vistaHasta = 0;
  }
  return p;
}

/** The saved game, or the default one when nothing usable is stored. */
export function restaurar(): Partida {
  sinEscribir = false;
  const decision = decidirLectura(() => intentarLeer(clave), entenderRegistro);
  if (anfitrionSinDisco()) mostrarNota(notaSinGuardar);
  switch (decision.tipo) {
    case "partida":
      return decision.partida;
    case "nueva":
      return new Partida();
    case "apartar":
      if (escribirComprobando(claveApartada, decision.texto)) {
        if (!anfitrionSinDisco()) mostrarNota(notaApartada);
      } else {
        sinEscribir = true;
        mostrarNota(notaSinGuardar);
      }
      return new Partida();
    case "ilegible":
      sinEscribir = true;
      mostrarNota(notaSinGuardar);
      return new Partida();
  }
}

/** Writes the running game with its countdown deadline; skipped in a room and in practice. */
export function guardar(): void {
  if (!hayPartida() || grupo.enSala() || aventura.entrenando()) return;
  if (sinEscribir) return;
  const p = partida();
  const registro: Registro = { ...p.guardar() };
  if (p.vistaHasta !== undefined) registro.vistaHasta = p.vistaHasta;
  let texto: string;
  try {
    texto = JSON.stringify(registro);
  } catch {
    return;
  }
  if (!escribirComprobando(clave, texto)) {
    mostrarNota(notaSinGuardar);
  } else if (nota === notaSinGuardar && !anfitrionSinDisco()) {
    mostrarNota(notaGuardado);
  }
}
