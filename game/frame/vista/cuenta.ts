// The memorisation countdown, and its waiting kind used by rooms.
import type { Partida } from "../../maze";
import { grupo } from "../../rooms";
import { actualizar } from "./barra";
import { dialogoAbierto, elemento, ponerTexto } from "./elementos";
import { marco, pantalla, partida } from "../juego/estado";
import { detener } from "../entrada/desplazamiento";

export const duracionVista = 4000;

/** Countdown left for a game: the full one without a deadline, else what the deadline leaves. */
export function restante(p: Partida): number {
  if (p.vistaHasta === undefined) return duracionVista;
  return Math.min(duracionVista, Math.max(0, p.vistaHasta - Date.now()));
}

/** Digits and ring of the countdown box. */
export function mostrarCuenta(ms: number): void {
  const cuenta = elemento("cuenta");
  ponerTexto(elemento("segundos"), String(Math.ceil(ms / 1000)));
  cuenta.style.setProperty("--tiempo", String((100 * ms) / duracionVista));
}

/** Starts (ms > 0), waits for the player (ms < 0) or ends (0) the countdown. */
export function prepararCuenta(ms: number): void {
  const m = marco();
  const p = partida();
  detener();
  m.paso = null;
  m.recorrido = [];
  p.previa = ms !== 0;
  m.finCuenta = ms < 0 ? -1 : ms > 0 ? performance.now() + ms : 0;
  if (!grupo.enSala()) p.vistaHasta = ms > 0 ? Date.now() + ms : 0;
  elemento("juego").classList.toggle("enCuenta", p.previa);
  elemento("cuenta").hidden = !p.previa;
  (elemento("flash") as HTMLButtonElement).disabled = p.previa;
  (elemento("linterna") as HTMLButtonElement).disabled = p.previa;
  if (p.previa) mostrarCuenta(ms < 0 ? duracionVista : ms);
}

/** Every frame: start a waiting countdown when the player can see it, end a finished one. */
export function actualizarCuenta(ahora: number): void {
  const m = pantalla();
  if (!partida().previa) return;
  if (m.finCuenta < 0) {
    if (dialogoAbierto() || document.hidden || grupo.detenido()) return;
    m.finCuenta = ahora + duracionVista;
    m.inicioCirculo = ahora;
    grupo.preparado();
  }
  if (ahora < m.finCuenta) {
    mostrarCuenta(m.finCuenta - ahora);
    return;
  }
  prepararCuenta(0);
  m.inicioCirculo = ahora;
  actualizar();
}
