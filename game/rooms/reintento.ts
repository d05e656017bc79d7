// When to try again after the room's connection drops.

export const intentosMaximos = 10;
export const esperaConexion = 11000;

/** Delay before rejoin attempt n (1 = the first after a drop): 600, 1200, 2400, 4800, then 5500 ms. */
export function esperaReintento(intentos: number): number {
  const n = Math.max(1, Math.floor(intentos));
  // capped before the power so a long outage cannot overflow the exponent
  return Math.min(5500, 600 * 2 ** Math.min(n - 1, 10));
}

/** After `intentos` closes in a row, the player leaves instead of trying again. */
export function rendirse(intentos: number): boolean {
  return intentos > intentosMaximos;
}
