// Board geometry shared by every size: where each plan character lands on the map.
import { lamina } from "./lamina";

/** Width and height of the map canvas, in map pixels. */
export const W = 1672;
export const H = 941;

/**
 * Classic column pixels: 100 + 49.06·i rounded half up (so i = 25 gives 1327),
 * as listed with the landscapes; beyond the plan, the same rule.
 */
export function columnaX(i: number): number {
  return lamina.columnasX[i] ?? Math.floor((10000 + 4906 * i + 50) / 100);
}

/** Classic row pixels, measured on the painted landscapes. */
export const filasY: readonly number[] = lamina.filasY;

/** Starting clearing of the classic board: ≥ 0 inside the ellipse around the start altar. */
export function claridad(x: number, y: number): number {
  return 1 - longitud((x - 249) / 205, (y - 732) / 174);
}

/** Lantern radius in classic pixels. */
export function radio(potente: boolean): number {
  return potente ? 180 : 124;
}

export interface Pixel {
  x: number;
  y: number;
}

// Math.hypot is several times slower and the circles of a large board call this 200,000 times
function longitud(dx: number, dy: number): number {
  return Math.sqrt(dx * dx + dy * dy);
}

export function distancia(a: Pixel, b: Pixel): number {
  return longitud(a.x - b.x, a.y - b.y);
}

export function limitar(v: number): number {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

export function suave(v: number): number {
  const n = limitar(v);
  return n * n * (3 - 2 * n);
}

export const FILAS_MIN = 5;
export const FILAS_MAX = 30;
export const COLUMNAS_MIN = 5;
export const COLUMNAS_MAX = 50;
const FILAS_CLASICAS = 9;
const COLUMNAS_CLASICAS = 15;

export function medidasValidas(filas: unknown, columnas: unknown): boolean {
  return (
    Number.isInteger(filas) &&
    Number.isInteger(columnas) &&
    (filas as number) >= FILAS_MIN &&
    (filas as number) <= FILAS_MAX &&
    (columnas as number) >= COLUMNAS_MIN &&
    (columnas as number) <= COLUMNAS_MAX
  );
}

export interface Direcciones {
  derecha: number;
  izquierda: number;
  arriba: number;
  abajo: number;
}

export interface Tablero {
  filas: number;
  columnas: number;
  ancho: number;
  alto: number;
  cx: number;
  cy: number;
  original: boolean;
  s: number;
  x(i: number): number;
  y(j: number): number;
  claro(x: number, y: number): number;
  centro: number;
  altares: number[];
  salida: number;
  direcciones: Direcciones;
}

/** Plan column and row of the four corner altars (inner corners move in on narrow boards). */
export function esquinas(columnas: number, filas: number): { izq: number; der: number; arriba: number; abajo: number } {
  const izq = columnas < 7 ? 1 : 3;
  const arriba = filas < 7 ? 1 : 3;
  return { izq, der: 2 * columnas - izq, arriba, abajo: 2 * filas - arriba };
}

/** The four corners in their fixed order: bottom left, top left, top right, bottom right. */
export function altaresEsquina(t: Pick<Tablero, "filas" | "columnas" | "ancho">): number[] {
  const { izq, der, arriba, abajo } = esquinas(t.columnas, t.filas);
  return [abajo * t.ancho + izq, arriba * t.ancho + izq, arriba * t.ancho + der, abajo * t.ancho + der];
}

/** Board record of a size; an invalid size gives the classic 9 × 15 board. Always a new record. */
export function dimensiones(filasPedidas?: unknown, columnasPedidas?: unknown): Tablero {
  const valida = medidasValidas(filasPedidas, columnasPedidas);
  const filas = valida ? (filasPedidas as number) : FILAS_CLASICAS;
  const columnas = valida ? (columnasPedidas as number) : COLUMNAS_CLASICAS;
  const ancho = 2 * columnas + 1;
  const alto = 2 * filas + 1;
  const cx = 2 * Math.floor(columnas / 2) + 1;
  const cy = 2 * Math.floor(filas / 2) + 1;
  const original = filas === FILAS_CLASICAS && columnas === COLUMNAS_CLASICAS;
  const s = original ? 1 : Math.min(1515 / (ancho * 49), 776 / (alto * 41));
  // the classic board keeps its hand-measured pixels; the others are centred on (836, 479)
  const x = original ? columnaX : (i: number) => 836 + (i - columnas) * 49 * s;
  const y = original ? (j: number) => filasY[j] : (j: number) => 479 + (j - filas) * 41 * s;
  const { izq, abajo } = esquinas(columnas, filas);
  const claroX = x(izq);
  const claroY = y(abajo);
  const claro = original ? claridad : (px: number, py: number) => 1 - longitud((px - claroX) / (158 * s), (py - claroY) / (132 * s));
  const altares = altaresEsquina({ filas, columnas, ancho });
  return {
    filas,
    columnas,
    ancho,
    alto,
    cx,
    cy,
    original,
    s,
    x,
    y,
    claro,
    centro: cy * ancho + cx,
    altares,
    salida: altares[0],
    direcciones: { derecha: 1, izquierda: -1, arriba: -ancho, abajo: ancho },
  };
}

/** The classic board, made once at load. */
export const clasico: Tablero = dimensiones(FILAS_CLASICAS, COLUMNAS_CLASICAS);
