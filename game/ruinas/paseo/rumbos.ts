// The walk view's pure maths: headings, relative steps, the compass letter,
// the eased turn and the hero's fractional plan position. No page access.
import type { Plano, Punto, Puntos, Tablero } from "../../maze";

/** What these functions read from a game. */
export interface Juego {
  readonly plano: Plano;
  readonly puntos: Puntos;
  readonly tablero: Pick<Tablero, "x" | "y">;
  readonly pos: number;
}

const CUARTO = Math.PI / 2;

/** The four point-id steps north, east, south, west; index k faces k·π/2. */
export function rumbos(p: Pick<Juego, "plano">): [number, number, number, number] {
  const ancho = p.plano[0]?.length ?? 0;
  return [-ancho, 1, ancho, -1];
}

/** Heading of the first open corridor from the hero, in the order north, east, south, west. */
export function rumboAbierto(p: Juego): number {
  const vecinos = p.puntos.get(p.pos)?.vecinos ?? [];
  const pasos = rumbos(p);
  for (let k = 0; k < 4; k++) if (vecinos.includes(p.pos + pasos[k])) return k * CUARTO;
  return 0;
}

const ORDEN_RELATIVO = "wdsa";

/** The step that a relative action ("w", "d", "s", "a") means when facing `angulo`. */
export function avanceRelativo(p: Pick<Juego, "plano">, angulo: number, k: string): number {
  const desplazamiento = ORDEN_RELATIVO.indexOf(k);
  if (desplazamiento < 0 || !Number.isFinite(angulo)) return 0;
  const indice = Math.round(angulo / CUARTO) + desplazamiento;
  return rumbos(p)[((indice % 4) + 4) % 4];
}

/** Quarter of a turn a step offset faces (0 north … 3 west), or -1 when it is none. */
export function cuartoDe(p: Pick<Juego, "plano">, dir: number): number {
  return rumbos(p).indexOf(dir);
}

export const letrasBrujula = ["N", "NE", "E", "SE", "S", "SO", "O", "NO"] as const;

/** The compass label of a drawn heading, rounded to eighths of a turn. */
export function letraBrujula(yaw: number): string {
  const n = Math.round((yaw * 8) / (2 * Math.PI));
  return letrasBrujula[((n % 8) + 8) % 8];
}

/** `objetivo` turned the shortest signed way to face `a` (never wrapped). */
export function haciaAngulo(objetivo: number, a: number): number {
  return objetivo + Math.atan2(Math.sin(a - objetivo), Math.cos(a - objetivo));
}

/** Target of a manual quarter turn from the nearest quarter (`sentido` −1 left, +1 right). */
export function cuartoSiguiente(objetivo: number, sentido: number): number {
  return (Math.round(objetivo / CUARTO) + sentido) * CUARTO;
}

/** Share of the way the drawn heading closes in one frame. */
export function factorSuavizado(dt: number, arrastrando: boolean, reducido: boolean): number {
  if (reducido) return 1;
  const r = arrastrando ? 31 : 16;
  return 1 - Math.exp(-r * Math.max(0, dt));
}

/** One frame of easing towards the target; snaps when within 0.0005. */
export function suavizar(actual: number, objetivo: number, f: number): number {
  const siguiente = actual + (objetivo - actual) * f;
  return Math.abs(siguiente - objetivo) < 0.0005 ? objetivo : siguiente;
}

/** Pitch after a drag of `dy` pixels from the previous target. */
export function inclinar(previo: number, dy: number, altoVentana: number): number {
  const v = previo - (dy * 2.37) / Math.max(1, altoVentana);
  return Math.min(1.2, Math.max(-1.1, v));
}

/** Heading change of a horizontal drag of `dx` pixels. */
export function giroDeArrastre(dx: number, anchoVentana: number): number {
  return (dx * Math.PI) / Math.min(0.69 * anchoVentana, 714);
}

// One axis: the pixel offset measured against the true distance to the next
// plan line in that direction, so unequal steps still map to whole units.
function eje(desde: number, indice: number, pixel: number, lineaDe: (n: number) => number): number {
  const s = Math.sign(pixel - desde);
  if (s === 0) return indice;
  const tramo = lineaDe(indice + s) - desde;
  return tramo === 0 ? indice : indice + (s * (pixel - desde)) / tramo;
}

/** The hero's plan column and row as fractions, from the drawn map position. */
export function coordenadasHeroe(estado: Juego, pixel: { x: number; y: number }): [number, number] {
  const a: Punto | undefined = estado.puntos.get(estado.pos);
  if (!a) return [0, 0];
  const t = estado.tablero;
  return [eje(a.x, a.i, pixel.x, (n) => t.x(n)), eje(a.y, a.j, pixel.y, (n) => t.y(n))];
}

/**
 * Points within `limite` steps of `desde` over the point graph, with their
 * step counts (breadth first; only points fewer than `limite` away expand).
 */
export function alcance(puntos: Puntos, desde: number, limite = 7, destino = new Map<number, number>()): Map<number, number> {
  destino.clear();
  if (!puntos.has(desde)) return destino;
  destino.set(desde, 0);
  const cola = [desde];
  for (let c = 0; c < cola.length; c++) {
    const id = cola[c];
    const pasos = destino.get(id)!;
    if (pasos >= limite) continue;
    for (const v of puntos.get(id)?.vecinos ?? []) {
      if (destino.has(v) || !puntos.has(v)) continue;
      destino.set(v, pasos + 1);
      cola.push(v);
    }
  }
  return destino;
}
