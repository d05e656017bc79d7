// The duel controller as the encounter dialog uses it.
export { Control } from "../control";

/** Fixed-step duels can be fought in this document. */
export const duelosDisponibles = true;

/** The player's duels switch. */
export function quierePelear(): boolean {
  return (document.getElementById("peleas") as HTMLInputElement | null)?.checked === true;
}
