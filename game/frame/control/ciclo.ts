// The fixed-step clock: 60 steps per second from the frame time, with a cap
// so that a long frame slows the fight instead of jumping.

/** The most frame time one call may count. */
export const topeMs = 90;

// One step is 100 units and a whole millisecond 6 (60 steps a second),
// so integer frame times add up exactly and no step is lost or doubled.
const unidadesPorPaso = 100;
const unidadesPorMs = 6;

export interface Ciclo {
  resto: number;
}

export function nuevoCiclo(): Ciclo {
  return { resto: 0 };
}

/** Adds a frame's time; bad or negative times count as nothing. */
export function sumarTiempo(c: Ciclo, ms: number): void {
  const tiempo = Number.isFinite(ms) ? Math.min(topeMs, Math.max(0, ms)) : 0;
  c.resto += tiempo * unidadesPorMs;
}

/** Takes one due step; false when no whole step is due. */
export function tomarPaso(c: Ciclo): boolean {
  if (c.resto < unidadesPorPaso) return false;
  c.resto -= unidadesPorPaso;
  return true;
}

/** The fraction of a step already accumulated (0 to just under 1). */
export function fraccion(c: Ciclo): number {
  return c.resto / unidadesPorPaso;
}
