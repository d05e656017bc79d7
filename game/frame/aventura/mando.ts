// The duel controller as the encounter dialog uses it. Until the controller is
// wired in, no fixed-step duel can be fought: meetings are settled by the
// shield rule (the duels switch reads as off), a fixed-step duel restored from
// storage is settled the same way, and a practice fight only shows its intro.
import type { Caza } from "../../rules";

export const Control = {
  iniciar(): void {},
  opciones(): void {},
  tecla(_e: KeyboardEvent): void {},
  teclaCine(_e: KeyboardEvent): boolean {
    return false;
  },
  mostrar(d: unknown, _propio: boolean, _nombre: string, practica: boolean): void {
    const modo = (d as { modo?: unknown } | null)?.modo;
    document.getElementById("encuentro")?.classList.toggle("previo", modo === "listo");
    // the practice's own exits must show even without a controller
    const fin = document.getElementById("finPractica");
    if (fin) fin.hidden = !practica;
    const otra = document.getElementById("repetirDuelo");
    if (otra) otra.hidden = !practica;
    // nothing is recorded without the controller, so there is nothing to replay
    const ver = document.getElementById("verFinal");
    if (ver) ver.hidden = true;
  },
  avanzar(_c: Caza, _ms: number, _propio: boolean): boolean {
    return true;
  },
  reproducir(_d: unknown, _bytes: ArrayBuffer): void {},
  revisar(_ms: number, _pintar: (d: unknown) => void): boolean {
    return false;
  },
};

/** Fixed-step duels can be fought in this document. */
export const duelosDisponibles = false;

/** The player's duels switch, as far as duels can be fought. */
export function quierePelear(): boolean {
  if (!duelosDisponibles) return false;
  return (document.getElementById("peleas") as HTMLInputElement | null)?.checked === true;
}
