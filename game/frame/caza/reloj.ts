// The hunt clock of the single-player game: how long until the next
// minotaur round. Pure, so its pause rules can be checked without a page.
import type { Caza } from "../../rules";

/** What holds the clock still: each of these stops the count, not just the round. */
export interface PausasReloj {
  /** The page is hidden (another tab, a minimised window). */
  oculta: boolean;
  /** A panel of the manual dialog is open. */
  dialogo: boolean;
  /** The memorisation countdown runs. */
  cuenta: boolean;
  /** In a room the room counts, not this document. */
  sala: boolean;
}

export function enPausa(p: PausasReloj): boolean {
  return p.oculta || p.dialogo || p.cuenta || p.sala;
}

/**
 * Counts `ms` off the clock; true when a round is due now. The clock only runs
 * in the maze, after the first step, while it holds time left; a frame that
 * reports no time, negative time or garbage counts nothing.
 */
export function contarReloj(c: Caza, ms: number, pausas: PausasReloj): boolean {
  if (enPausa(pausas)) return false;
  if (c.fase !== "laberinto" || c.ganada === true || c.iniciada !== true) return false;
  if (typeof c.resta !== "number" || c.resta === 0 || !Number.isFinite(c.resta)) return false;
  if (!Number.isFinite(ms) || ms <= 0) return c.resta <= 0;
  c.resta -= ms;
  return c.resta <= 0;
}

/** Bit i set for every lit altar i of the board, as the rounds read them. */
export function mascaraDeAltares(altares: readonly number[], encendidos: ReadonlySet<number>): number {
  let mascara = 0;
  altares.forEach((id, i) => {
    if (i < 31 && encendidos.has(id)) mascara |= 1 << i;
  });
  return mascara;
}
