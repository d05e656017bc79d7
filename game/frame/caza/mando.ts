// The duel controller as the encounter dialog uses it.
import { peleas } from "../control/control";

export { Control } from "../control/control";

/** Fixed-step duels can be fought in this document. */
export const duelosDisponibles = true;

/** The player's duels switch. */
export function quierePelear(): boolean {
  const interruptor = document.getElementById("peleas") as HTMLInputElement | null;
  return interruptor ? interruptor.checked : peleas();
}
