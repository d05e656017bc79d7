// Start-up stage marks on the page's performance timeline, read by the
// start-up bench. Recorded only until the first frame is on screen, so a
// long game adds no entries; the timing itself costs microseconds.
const prefijo = "varnoth:";
let abiertas = typeof performance !== "undefined" && typeof performance.mark === "function";

/** A point in time: when a stage began or ended. */
export function marcar(nombre: string): void {
  if (abiertas) performance.mark(prefijo + nombre);
}

/** Runs `fn` and records how long it took under `nombre`. */
export function medir<T>(nombre: string, fn: () => T): T {
  if (!abiertas) return fn();
  const inicio = performance.now();
  try {
    return fn();
  } finally {
    performance.measure(prefijo + nombre, { start: inicio, end: performance.now() });
  }
}

/** Records `nombre` from now until the promise settles. */
export function medirEspera<T>(nombre: string, espera: Promise<T>): Promise<T> {
  if (!abiertas) return espera;
  const inicio = performance.now();
  const fin = () => {
    if (abiertas) performance.measure(prefijo + nombre, { start: inicio, end: performance.now() });
  };
  espera.then(fin, fin);
  return espera;
}

/** Start-up is over: later stages (a new board, a new landscape) are not recorded. */
export function cerrarMarcas(): void {
  abiertas = false;
}

marcar("guion");
