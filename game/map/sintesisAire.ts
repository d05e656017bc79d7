// The three extra layers of the shield and altar effects: a struck bronze,
// a rising gust of air and a shower of sparks, then a common level.
import type { Azar } from "../maze";

/** Work that stops at each `yield`, so it can be spread over idle moments. */
export type Pasos = Generator<void, void, void>;

/** Samples one step handles at most: a few milliseconds on a slow machine. */
export const muestrasPorPaso = 2048;

/** [from, to) ranges of at most `muestrasPorPaso` covering 0 to `n`. */
export function* porTramos(n: number): Generator<[number, number]> {
  for (let desde = 0; desde < n; desde += muestrasPorPaso) yield [desde, Math.min(n, desde + muestrasPorPaso)];
}

/** Runs every step at once. */
export function agotar(pasos: Pasos): void {
  for (let r = pasos.next(); !r.done; r = pasos.next());
}

// [frequency Hz, decay s, amplitude] of the struck bronze
const parciales = [
  [973, 0.34, 0.135],
  [1571, 0.65, 0.094],
  [2393, 0.43, 0.062],
  [3697, 0.23, 0.04],
  [5421, 0.13, 0.037],
] as const;

export interface Aire {
  duracion: number;
  inicio: number;
  voces: number;
  ancho: (j: number) => number;
  base: (j: number) => number;
  nivel: number;
  fragmentos: number;
  comienzo: (t: number) => number;
  largo: (azar: Azar) => number;
  corte: (azar: Azar) => number;
}

export const metalico: Aire = {
  duracion: 0.37,
  inicio: 0.02,
  voces: 2,
  ancho: () => 142,
  base: (j) => 1190 + 440 * j,
  nivel: 0.14,
  fragmentos: 36,
  comienzo: (t) => 0.06 + 0.48 * t * t,
  largo: (azar) => 0.026 + 0.056 * azar(),
  corte: () => 4100,
};

export const llano: Aire = {
  duracion: 0.86,
  inicio: 0.045,
  voces: 5,
  ancho: (j) => 57 + 12 * j,
  base: (j) => 318 + 69 * j,
  nivel: 0.094,
  fragmentos: 114,
  comienzo: (t) => 0.14 + 1.02 * t * t,
  largo: (azar) => 0.015 + 0.071 * azar(),
  corte: (azar) => 1100 + 2400 * azar(),
};

function* bronce(destino: Float32Array, hz: number): Pasos {
  for (const [frecuencia, caida, amplitud] of parciales) {
    const n = Math.min(destino.length, caida * hz);
    for (const [desde, hasta] of porTramos(n)) {
      for (let i = desde; i < hasta; i++) {
        const t = i / hz;
        destino[i]! += amplitud * Math.min(1, t / 0.002) * Math.exp((-5 * t) / caida) * Math.sin((2 * Math.PI * frecuencia * i) / hz);
      }
      yield;
    }
  }
}

// Two-pole resonators on noise whose centre sweeps up to nearly 3.8 times its base.
export function rafaga(destino: Float32Array, hz: number, azar: Azar, aire: Aire): void {
  agotar(pasosDeRafaga(destino, hz, azar, aire));
}

function* pasosDeRafaga(destino: Float32Array, hz: number, azar: Azar, aire: Aire): Pasos {
  const inicio = Math.floor(hz * aire.inicio);
  const total = aire.duracion * hz;
  for (let j = 0; j < aire.voces; j++) {
    const rho = Math.exp((-Math.PI * aire.ancho(j)) / hz);
    const base = aire.base(j);
    const exponente = 1.15 + 0.42 * j;
    const escala = Math.sqrt(1 - rho);
    const doble = 2 * rho;
    const cuadrado = rho * rho;
    const giro = (2 * Math.PI * base) / hz;
    let y1 = 0;
    let y2 = 0;
    for (let i = 0; i < total && inicio + i < destino.length; i++) {
      if (i > 0 && i % muestrasPorPaso === 0) yield;
      const u = i / total;
      const ventana = Math.sin(Math.PI * u);
      const fase = giro * (1 + 2.8 * (1 - Math.pow(1 - u, exponente)) + 0.065 * Math.sin(17 * u + 2 * j));
      const entrada = (2 * azar() - 1) * escala * Math.sin(fase);
      const y = entrada + doble * Math.cos(fase) * y1 - cuadrado * y2;
      destino[inicio + i]! += y * ventana * (1 - 0.48 * u) * aire.nivel;
      y2 = y1;
      y1 = y;
    }
  }
}

// Short bright fragments, clustered early and fading toward the end.
function* chispas(destino: Float32Array, hz: number, azar: Azar, aire: Aire): Pasos {
  for (let f = 0; f < aire.fragmentos; f++) {
    if (f % 16 === 15) yield;
    const t = azar();
    const inicio = Math.floor(hz * aire.comienzo(t));
    const n = hz * aire.largo(azar);
    const fuerza = (0.11 + 0.33 * azar()) * (1 - 0.72 * t);
    const k = 1 - Math.exp((-2 * Math.PI * aire.corte(azar)) / hz);
    let g = 0;
    let a = 0;
    for (let i = 0; i < n && inicio + i < destino.length; i++) {
      const r = 2 * azar() - 1;
      g += (r - g) * k;
      a += (r - a) * 0.78;
      const resto = 1 - i / n;
      const caida = resto * resto;
      destino[inicio + i]! += (a - g) * fuerza * caida * caida;
    }
  }
}

function* normalizar(destino: Float32Array): Pasos {
  let pico = 0;
  for (const v of destino) pico = Math.max(pico, Math.abs(v));
  yield;
  const factor = Math.min(1.65, 0.86 / Math.max(0.01, pico));
  for (let i = 0; i < destino.length; i++) destino[i]! *= factor;
}

/** The shield: bronze, then a short metallic gust and sparks. */
export function* aireMetalico(destino: Float32Array, hz: number, azar: Azar): Pasos {
  yield* bronce(destino, hz);
  yield* pasosDeRafaga(destino, hz, azar, metalico);
  yield* chispas(destino, hz, azar, metalico);
  yield* normalizar(destino);
}

/** The altars: a long gust and a shower of sparks. */
export function* chispasYRafaga(destino: Float32Array, hz: number, azar: Azar): Pasos {
  yield* pasosDeRafaga(destino, hz, azar, llano);
  yield* chispas(destino, hz, azar, llano);
  yield* normalizar(destino);
}
