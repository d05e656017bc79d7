// The wall plan as plain geometry: translucent blocks and the outer edges
// around them. Pure, so it runs anywhere.
import { dimensiones, type Plano, type Tablero } from "../maze";

export interface Bloque {
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

export interface Borde {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

export interface Muros {
  bloques: Bloque[];
  bordes: Borde[];
}

type Geometria = Pick<Tablero, "original" | "s" | "x" | "y" | "cx" | "cy">;

// The pillars of the painted classic maze are 36 × 30; the walls between them
// fill the gap exactly, so joined walls make one outline.
const MEDIO_PILAR_X = 18;
const MEDIO_PILAR_Y = 15;

// On other boards a wall fills its cell, x(i) ∓ 24.5·s; each side is computed
// once from the board's edge so that neighbours share it to the last bit.
function lineaX(t: Geometria, k: number): number {
  return t.x(0) + (49 * k - 24.5) * t.s;
}

function lineaY(t: Geometria, k: number): number {
  return t.y(0) + (41 * k - 20.5) * t.s;
}

function extensionX(t: Geometria, i: number): [number, number] {
  if (!t.original) return [lineaX(t, i), lineaX(t, i + 1)];
  return i % 2 === 1 ? [t.x(i - 1) + MEDIO_PILAR_X, t.x(i + 1) - MEDIO_PILAR_X] : [t.x(i) - MEDIO_PILAR_X, t.x(i) + MEDIO_PILAR_X];
}

function extensionY(t: Geometria, j: number): [number, number] {
  if (!t.original) return [lineaY(t, j), lineaY(t, j + 1)];
  return j % 2 === 1 ? [t.y(j - 1) + MEDIO_PILAR_Y, t.y(j + 1) - MEDIO_PILAR_Y] : [t.y(j) - MEDIO_PILAR_Y, t.y(j) + MEDIO_PILAR_Y];
}

/** Blocks and outer edges of the plan's walls; the pond block at the centre is no wall. */
export function murosDelPlano(plano: Plano, tablero?: Geometria): Muros {
  const t = tablero ?? dimensiones((plano.length - 1) / 2, ((plano[0]?.length ?? 1) - 1) / 2);
  const esMuro = (i: number, j: number): boolean => plano[j]?.[i] === "#" && (Math.abs(i - t.cx) > 2 || Math.abs(j - t.cy) > 2);
  const bloques: Bloque[] = [];
  const bordes: Borde[] = [];
  plano.forEach((fila, j) => {
    const [arriba, abajo] = extensionY(t, j);
    for (let i = 0; i < fila.length; i++) {
      if (!esMuro(i, j)) continue;
      const [izquierda, derecha] = extensionX(t, i);
      bloques.push({ x: izquierda, y: arriba, ancho: derecha - izquierda, alto: abajo - arriba });
      // clockwise, outer edges only
      if (!esMuro(i, j - 1)) bordes.push({ x1: izquierda, y1: arriba, x2: derecha, y2: arriba });
      if (!esMuro(i + 1, j)) bordes.push({ x1: derecha, y1: arriba, x2: derecha, y2: abajo });
      if (!esMuro(i, j + 1)) bordes.push({ x1: derecha, y1: abajo, x2: izquierda, y2: abajo });
      if (!esMuro(i - 1, j)) bordes.push({ x1: izquierda, y1: abajo, x2: izquierda, y2: arriba });
    }
  });
  return { bloques, bordes };
}

/** Where the dots of one edge go: evenly from its start, its end left to the next edge. */
export function puntosDelBorde(b: Borde, separacion: number): { x: number; y: number }[] {
  const largo = Math.sqrt((b.x2 - b.x1) ** 2 + (b.y2 - b.y1) ** 2);
  const n = Math.max(1, Math.floor(largo / separacion + 0.5));
  const puntos = [];
  for (let k = 0; k < n; k++) puntos.push({ x: b.x1 + ((b.x2 - b.x1) * k) / n, y: b.y1 + ((b.y2 - b.y1) * k) / n });
  return puntos;
}
