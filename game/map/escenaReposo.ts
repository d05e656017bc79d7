// Long work split into short slices run while the page is idle, so that it
// never holds up a frame; whoever needs the result at once finishes it.

/** Longest slice, ms: well inside one display frame. */
const tajada = 6;

type Programar = (accion: (plazo: () => number) => void) => unknown;

const programar: Programar = (accion) =>
  typeof requestIdleCallback === "function"
    ? requestIdleCallback((d) => accion(() => d.timeRemaining()), { timeout: 1000 })
    : setTimeout(() => accion(() => tajada), 30);

export class TrabajoEnReposo<T> {
  private resultado: { valor: T } | null = null;
  private abandonado = false;

  constructor(
    private readonly pasos: Generator<unknown, T, void>,
    private readonly alTerminar: (valor: T) => void = () => {},
  ) {
    programar((plazo) => this.tajada(plazo));
  }

  get hecho(): boolean {
    return this.resultado !== null;
  }

  /** No more slices; what is done is dropped. */
  abandonar(): void {
    this.abandonado = true;
  }

  /** The result, computing the rest now if need be. */
  terminar(): T {
    while (!this.resultado) this.paso();
    return this.resultado.valor;
  }

  private paso(): void {
    const r = this.pasos.next();
    if (!r.done) return;
    this.resultado = { valor: r.value };
    this.alTerminar(r.value);
  }

  private tajada(plazo: () => number): void {
    if (this.abandonado || this.resultado) return;
    const fin = performance.now() + Math.min(tajada, Math.max(1, plazo()));
    while (!this.resultado && performance.now() < fin) this.paso();
    if (!this.resultado) programar((p) => this.tajada(p));
  }
}
