// How many of the temple's nine pieces stand after a number of conquered
// altars. Pure, so it runs anywhere.

/** Halves go up, also for the negative side (which the callers never reach). */
function redondear(v: number): number {
  return Math.floor(v + 0.5);
}

/** Temple pieces 0–9 for `pasos` altars conquered beyond the start altar, out of `total`. */
export function piezasOlimpo(pasos: number, total: number): number {
  if (pasos <= 0) return 0;
  if (pasos >= total) return 9;
  if (pasos === 1) return 1;
  if (total === 9) return pasos;
  // With few altars the columns rise in symmetric pairs.
  if (total <= 5) return 1 + 2 * redondear((3 * (pasos - 1)) / (total - 2));
  return 1 + redondear((6 * (pasos - 1)) / (total - 2));
}
