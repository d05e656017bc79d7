// Altars and the temple of Olympus. Until they are drawn, these neutral
// answers stand: no pieces, and nothing is drawn.
import type { Posicion } from "./heroe";

/** Light positions of the classic board's four altars, in altar order. */
export const anillos: readonly Posicion[] = [
  { x: 247, y: 715 },
  { x: 247, y: 225 },
  { x: 1425, y: 225 },
  { x: 1425, y: 715 },
];

export type Maqueta = Record<string, CanvasImageSource | CanvasImageSource[]>;

export function piezasOlimpo(_pasos: number, _total: number): number {
  return 0;
}

export function maqueta(): Maqueta {
  return {};
}

export function erigir(
  _g: CanvasRenderingContext2D,
  _partida: unknown,
  _modelo: Maqueta,
  _t: number,
  _pulso: number,
  _desde: number,
  _hasta: number,
  _u: number,
): void {}

export function altarApagado(_g: CanvasRenderingContext2D, _x: number, _y: number, _original: boolean): void {}

export function plaza(_g: CanvasRenderingContext2D, _tablero: unknown, _tema: string): void {}
