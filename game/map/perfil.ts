// The dotted outline of a hero in the dark: traced once from the figure's
// pixels and cached, so the hero stays readable without lighting the maze.
import { tramosDeFigura } from "./figura";

export const ANCHO_PERFIL = 80;
export const ALTO_PERFIL = 72;
const ORIGEN_X = 40;
const ORIGEN_Y = 64;

/**
 * Which pixels of the 80 × 72 tracing surface the figure covers, drawn at
 * scale 2 with its origin at (40, 64). Every run lands on whole pixels, so
 * this is exactly what a canvas would paint, without needing one.
 */
export function siluetaDeFigura(paso: number, sube: number, heroe: string): Uint8Array {
  const opaco = new Uint8Array(ANCHO_PERFIL * ALTO_PERFIL);
  for (const t of tramosDeFigura(paso, sube, heroe)) {
    const fila0 = Math.round(ORIGEN_Y + 2 * t.y);
    const col0 = Math.round(ORIGEN_X + 2 * t.x);
    for (let fila = Math.max(0, fila0); fila < Math.min(ALTO_PERFIL, fila0 + 2); fila++) {
      for (let col = Math.max(0, col0); col < Math.min(ANCHO_PERFIL, col0 + 2 * t.ancho); col++) {
        opaco[fila * ANCHO_PERFIL + col] = 1;
      }
    }
  }
  return opaco;
}

/** Dot centres, in figure units, along the outer edge of a silhouette. */
export function puntosDelBorde(opaco: Uint8Array, pequeno: boolean): Array<[number, number]> {
  const total = ANCHO_PERFIL * ALTO_PERFIL;
  // Flood the outside from the top-left pixel. The steps wrap across rows on
  // purpose; enclosed holes (the lantern's handle) stay unflooded.
  const fuera = new Uint8Array(total);
  const pendientes = [0];
  fuera[0] = 1;
  while (pendientes.length) {
    const k = pendientes.pop()!;
    for (const n of [k - 1, k + 1, k - ANCHO_PERFIL, k + ANCHO_PERFIL]) {
      if (n < 0 || n >= total || fuera[n] || opaco[n]) continue;
      fuera[n] = 1;
      pendientes.push(n);
    }
  }
  const separacion = pequeno ? 3.34 : 2.65;
  const guardados: Array<[number, number]> = [];
  for (let k = ANCHO_PERFIL; k < ANCHO_PERFIL * (ALTO_PERFIL - 1); k++) {
    if (!opaco[k]) continue;
    if (!fuera[k - 1] && !fuera[k + 1] && !fuera[k - ANCHO_PERFIL] && !fuera[k + ANCHO_PERFIL]) continue;
    const x = ((k % ANCHO_PERFIL) + 0.5 - ORIGEN_X) / 2;
    const y = (Math.floor(k / ANCHO_PERFIL) + 0.5 - ORIGEN_Y) / 2;
    if (guardados.some(([a, b]) => Math.hypot(a - x, b - y) < separacion)) continue;
    guardados.push([x, y]);
  }
  return guardados;
}

const MAXIMO_PERFILES = 16;
const perfiles = new Map<string, Path2D>();

/** The cached dotted outline path of a figure, in figure units. */
export function bordePunteado(paso: number, sube: number, pequeno: boolean, heroe: string = "viajero"): Path2D {
  const clave = `${paso}/${sube}/${pequeno ? 1 : 0}/${heroe}`;
  const guardado = perfiles.get(clave);
  if (guardado) return guardado;
  const radio = pequeno ? 0.91 : 0.73;
  const camino = new Path2D();
  for (const [x, y] of puntosDelBorde(siluetaDeFigura(paso, sube, heroe), pequeno)) {
    camino.moveTo(x + radio, y);
    camino.arc(x, y, radio, 0, 2 * Math.PI);
  }
  // Only 16 combinations exist in play; the limit guards odd callers.
  if (perfiles.size >= MAXIMO_PERFILES) perfiles.delete(perfiles.keys().next().value!);
  perfiles.set(clave, camino);
  return camino;
}
