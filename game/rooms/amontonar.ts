// Where other heroes and name labels go when heroes crowd one point: pure
// geometry on the 1672 × 941 map.
import { W } from "../maze";

export interface Caja {
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

const corrimientos = [-43, 43, 86];
const bordeEspejo = W - 178;
const cercaDelPropio = 26;

/**
 * Horizontal shift of another hero. `repetido`: heroes already drawn on his
 * point; `cerca`: he stands within 26 × escala of the own hero.
 */
export function corrimiento(repetido: number, cerca: boolean, x: number, escala: number): number {
  if (repetido <= 0 && !cerca) return 0;
  const i = Math.min(corrimientos.length - 1, Math.max(0, cerca ? repetido : repetido - 1));
  const d = corrimientos[i] * escala;
  return x > bordeEspejo ? -d : d;
}

export function cercaDe(a: { x: number; y: number }, b: { x: number; y: number }, escala: number): boolean {
  return Math.hypot(a.x - b.x, a.y - b.y) < cercaDelPropio * escala;
}

export function tamanoLetra(mini: boolean): number {
  return mini ? 23 : 16;
}

function choca(a: Caja, b: Caja): boolean {
  return Math.abs(a.x - b.x) < (a.ancho + b.ancho) / 2 + 3 && Math.abs(a.y - b.y) < (a.alto + b.alto) / 2 + 2;
}

/**
 * The box of a name label above (or, near the top of the map, below) a hero at
 * (x, y), moved away from the boxes already taken. Centre coordinates.
 */
export function cajaEtiqueta(x: number, y: number, anchoTexto: number, mini: boolean, escala: number, ocupados: readonly Caja[]): Caja {
  const alto = tamanoLetra(mini) + 8;
  const ancho = Math.min(mini ? 170 : 132, anchoTexto + 18);
  const cx = Math.min(Math.max(x, ancho / 2 + 4), W - ancho / 2 - 4);
  let cy = y - (mini ? 82 : 65) * escala - alto / 2;
  let sentido = -1;
  if (cy < 84 + 3 * alto) {
    cy = y + 24 * escala + alto / 2;
    sentido = 1;
  }
  const caja = { x: cx, y: cy, ancho, alto };
  // four heroes and a few shields at most: the bound only guards bad input
  for (let vueltas = 0; vueltas < 64 && ocupados.some((o) => choca(caja, o)); vueltas++) {
    caja.y += sentido * (alto + 2);
  }
  return caja;
}

/** Interpolated position of a step animation: u = (ahora − t) / duracion, clamped to 1. */
export function avanceDelPaso(ahora: number, t: number, duracion: number): number {
  const largo = duracion > 0 ? duracion : 165;
  return Math.min(1, Math.max(0, (ahora - t) / largo));
}
