// Which point a pointer press on the map designates. Pure: works on the
// plan's points and a visibility test, so it runs without a page.

export interface PuntoMapa {
  readonly id: number;
  readonly x: number;
  readonly y: number;
}

export interface Pulsacion {
  /** Pointer position in map pixels. */
  x: number;
  y: number;
  /** Board scale. */
  s: number;
  /** Farthest a point may be from the pointer, in map pixels. */
  alcance: number;
  /** Some ground shows under the pointer (fog opacity below 255). */
  bordeVisible: boolean;
  /** Every point of the plan, in row-major order. */
  puntos: Iterable<PuntoMapa>;
  visible(id: number): boolean;
  /** The centre (Olympus) point, for the temple above it. */
  centro?: PuntoMapa;
}

// Half-size of a paving stone: the floor under the pointer may show on an
// edge while the centre of its stone is still fogged.
const mitadLosaX = 25;
const mitadLosaY = 21;
// The temple drawing stands above the centre.
const cercaniaSuelo = 26;
const radioTemplo = 73;
const alturaTemplo = 29;

/** The point a press designates, or null when none is in reach. */
export function elegirDestino(p: Pulsacion): number | null {
  let elegido: PuntoMapa | null = null;
  let mejor = Infinity;
  for (const punto of p.puntos) {
    const dx = punto.x - p.x;
    const dy = punto.y - p.y;
    const d = Math.hypot(dx, dy);
    if (d > p.alcance || d > mejor) continue;
    const bajoElPuntero = p.bordeVisible && Math.abs(dx) <= mitadLosaX * p.s && Math.abs(dy) <= mitadLosaY * p.s;
    if (!bajoElPuntero && !p.visible(punto.id)) continue;
    // ties go to the later point in row-major order
    elegido = punto;
    mejor = d;
  }
  if (elegido && mejor <= cercaniaSuelo * p.s) return elegido.id;
  const c = p.centro;
  if (c && p.visible(c.id) && Math.hypot(p.x - c.x, p.y - (c.y - alturaTemplo * p.s)) <= radioTemplo * p.s) {
    return c.id;
  }
  return elegido ? elegido.id : null;
}

/** Pointer reach: wider on a narrow map, where fingers are coarse. */
export function alcancePuntero(s: number, anchoMapa: number): number {
  return (anchoMapa < 680 ? 47 : 36) * s;
}

/** Client coordinates to map pixels over the map's on-screen rectangle. */
export function aPixelesMapa(
  clientX: number,
  clientY: number,
  caja: { left: number; top: number; width: number; height: number },
): { x: number; y: number } {
  return {
    x: ((clientX - caja.left) * 1672) / (caja.width || 1),
    y: ((clientY - caja.top) * 941) / (caja.height || 1),
  };
}
