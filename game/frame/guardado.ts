// The saved game under its storage key: restoring it at start-up and
// writing it after every change.
import { Partida } from "../maze";
import { grupo } from "../rooms";
import { escribir, leer } from "./almacen";
import { aventura } from "./aventura";
import { ponerTexto } from "./elementos";
import { hayPartida, partida } from "./estado";

export const clave = "quelmar.bosque.1";

const notaGuardado = "El avance se guarda en este dispositivo.";
const notaSinGuardar = "El avance dura mientras esta ventana esté abierta.";

type Registro = Record<string, unknown>;

// A game with progress restored without a deadline must not replay the
// memorisation countdown.
function conAvance(p: Partida): boolean {
  const caza = p.caza as { iniciada?: unknown; ganada?: unknown } | null;
  const cazaEnCurso = caza !== null && (caza.iniciada === true || caza.ganada === true);
  return cazaEnCurso || p.pos !== p.tablero.salida || p.huellas.size > 1 || !p.luz || p.flashes !== 3;
}

/** The saved game, or the default one when nothing usable is stored. */
export function restaurar(): Partida {
  try {
    const texto = leer(clave);
    const datos: unknown = texto === null ? undefined : JSON.parse(texto);
    const p = new Partida(datos);
    if (datos && typeof datos === "object") {
      const registro = datos as Registro;
      if (typeof registro.vistaHasta === "number" && Number.isFinite(registro.vistaHasta)) {
        p.vistaHasta = registro.vistaHasta;
      } else if (conAvance(p)) {
        p.vistaHasta = 0;
      }
    }
    return p;
  } catch {
    return new Partida();
  }
}

/** Writes the running game with its countdown deadline; skipped in a room and in practice. */
export function guardar(): void {
  if (!hayPartida() || grupo.enSala() || aventura.entrenando()) return;
  const p = partida();
  const registro: Registro = { ...p.guardar() };
  if (p.vistaHasta !== undefined) registro.vistaHasta = p.vistaHasta;
  let texto: string;
  try {
    texto = JSON.stringify(registro);
  } catch {
    return;
  }
  if (!escribir(clave, texto)) {
    const nota = document.getElementById("guardado");
    if (nota) ponerTexto(nota, notaSinGuardar);
  } else {
    const nota = document.getElementById("guardado");
    if (nota && nota.textContent === notaSinGuardar) ponerTexto(nota, notaGuardado);
  }
}
