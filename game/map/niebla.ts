// The fog over the maze: computed once per board size and sky, at half the
// map's resolution, then copied into the mask from which the lantern erases.
import { aleatorio, clasico, limitar, suave } from "../maze";
import { lienzo } from "./luz";

export const ANCHO_NIEBLA = 836;
export const ALTO_NIEBLA = 471;

export type Cielo = "estrellas" | "nubes";

/** What the fog needs of a board. */
export interface TableroNiebla {
  original: boolean;
  claro(x: number, y: number): number;
}

function tablaDeRuido(): Float32Array {
  const azar = aleatorio(1207);
  const tabla = new Float32Array(65536);
  for (let k = 0; k < tabla.length; k++) tabla[k] = azar();
  return tabla;
}

// Smoothly interpolated lattice noise; the callers stay inside the lattice.
function ruido(t: Float32Array, x: number, y: number): number {
  const i = Math.floor(x);
  const j = Math.floor(y);
  const a = suave(x - i);
  const b = suave(y - j);
  const k = i + 256 * j;
  return (t[k] * (1 - a) + t[k + 1] * a) * (1 - b) + (t[k + 256] * (1 - a) + t[k + 257] * a) * b;
}

/**
 * One axis of a noise lookup whose position depends on that axis alone: the
 * lattice offset and the smoothed weight for every texture column or row.
 * `ruidoEn` then gives exactly what `ruido` gives at the same position.
 */
interface Eje {
  celda: Int32Array;
  peso: Float64Array;
}

function eje(largo: number, paso: number, desplazamiento: number, escala: number): Eje {
  const celda = new Int32Array(largo);
  const peso = new Float64Array(largo);
  for (let k = 0; k < largo; k++) {
    const p = k / paso + desplazamiento;
    const entero = Math.floor(p);
    celda[k] = escala * entero;
    peso[k] = suave(p - entero);
  }
  return { celda, peso };
}

function ruidoEn(t: Float32Array, columnas: Eje, filas: Eje, x: number, y: number): number {
  const a = columnas.peso[x];
  const b = filas.peso[y];
  const k = columnas.celda[x] + filas.celda[y];
  return (t[k] * (1 - a) + t[k + 1] * a) * (1 - b) + (t[k + 256] * (1 - a) + t[k + 257] * a) * b;
}

function redondearPar(v: number): number {
  const abajo = Math.floor(v);
  const resto = v - abajo;
  if (resto > 0.5) return abajo + 1;
  if (resto < 0.5) return abajo;
  return abajo % 2 === 0 ? abajo : abajo + 1;
}

function canal(v: number): number {
  return Math.min(255, Math.max(0, redondearPar(v)));
}

/** RGBA bytes of the fog texture, row by row (836 × 471 × 4). */
export function pixelesDeNiebla(tablero: TableroNiebla = clasico, cielo: Cielo | string = "estrellas"): Uint8ClampedArray<ArrayBuffer> {
  const filas = filasDeNiebla(tablero, cielo);
  for (;;) {
    const paso = filas.next();
    if (paso.done) return paso.value;
  }
}

/**
 * The same texture computed a row at a time: yields after each row, so the
 * work can be spread over idle moments; returns the finished bytes.
 */
export function* filasDeNiebla(
  tablero: TableroNiebla = clasico,
  cielo: Cielo | string = "estrellas",
): Generator<number, Uint8ClampedArray<ArrayBuffer>, void> {
  const t = tablaDeRuido();
  const datos = new Uint8ClampedArray(ANCHO_NIEBLA * ALTO_NIEBLA * 4);
  const nubes = cielo === "nubes";
  // Densities of the four rows above, for the cloud ridges.
  const arriba = new Float64Array(4 * ANCHO_NIEBLA);
  const subida = tablero.original ? 39 : 29;
  // The warp and the two fine layers sample at positions that depend on x or
  // on y alone: their lattice cells and weights are worked out once per
  // column and per row instead of once per pixel.
  const columnas = (paso: number, desplazamiento = 0) => eje(ANCHO_NIEBLA, paso, desplazamiento, 1);
  const filas = (paso: number, desplazamiento = 0) => eje(ALTO_NIEBLA, paso, desplazamiento, 256);
  const [desvioX, desvioY] = [columnas(45), filas(45)];
  const [desvio2X, desvio2Y] = [columnas(50, 63), filas(47, 32)];
  const [finoX, finoY] = [columnas(14), filas(12)];
  const [granoX, granoY] = [columnas(5), filas(5)];
  let o = 0;
  for (let y = 0; y < ALTO_NIEBLA; y++) {
    for (let x = 0; x < ANCHO_NIEBLA; x++) {
      const u = x + 22 * ruidoEn(t, desvioX, desvioY, x, y);
      const v = y + 18 * ruidoEn(t, desvio2X, desvio2Y, x, y);
      const n =
        0.5 * ruido(t, u / 75, v / 65) +
        0.28 * ruido(t, u / 30, v / 24) +
        0.13 * ruidoEn(t, finoX, finoY, x, y) +
        0.09 * ruidoEn(t, granoX, granoY, x, y);
      const l = tablero.claro(2 * x, 2 * y);
      const limite = Math.min(x - 8, y - 9, ANCHO_NIEBLA - 8 - x, ALTO_NIEBLA - 9 - y);
      const espesor = suave((0.225 - l + 0.74 * (n - 0.5)) / 0.4) * suave(limite / subida);
      const orilla = 4 * espesor * (1 - espesor);
      const m = Math.max(0, n - 0.25);
      let luz = m * m;
      if (nubes) {
        const k = x + ANCHO_NIEBLA * (y % 4);
        const cresta = limitar(9 * (n - arriba[k]));
        arriba[k] = n;
        const cuerpo = suave((n - 0.36) / 0.37);
        luz = 0.08 * cuerpo + (0.38 * Math.floor(6 * cuerpo + 0.5)) / 6 + 0.33 * cresta * suave((n - 0.39) / 0.23);
      }
      datos[o] = canal(3 + 31 * luz + 15 * orilla);
      datos[o + 1] = canal(8 + 37 * luz + 14 * orilla);
      datos[o + 2] = canal(25 + 97 * luz + 44 * orilla);
      datos[o + 3] = Math.floor(255 * espesor + 0.5);
      o += 4;
    }
    yield y;
  }
  return datos;
}

/** A new fog texture surface for the board and sky. */
export function generarNiebla(tablero: TableroNiebla = clasico, cielo: Cielo | string = "estrellas"): HTMLCanvasElement {
  return superficieDeNiebla(pixelesDeNiebla(tablero, cielo));
}

export function superficieDeNiebla(datos: Uint8ClampedArray<ArrayBuffer>): HTMLCanvasElement {
  const superficie = lienzo(ANCHO_NIEBLA, ALTO_NIEBLA);
  const imagen = new ImageData(datos, ANCHO_NIEBLA, ALTO_NIEBLA);
  superficie.getContext("2d")!.putImageData(imagen, 0, 0);
  return superficie;
}

/**
 * Erases one soft lantern clearing from the half-size mask around the map
 * point (x, y): fully inside 0.69r, untouched beyond 1.34r.
 */
export function despejar(velo: CanvasRenderingContext2D, x: number, y: number, r: number): void {
  if (!(r > 0)) return;
  velo.save();
  velo.globalCompositeOperation = "destination-out";
  velo.scale(0.5, 0.5);
  const degradado = velo.createRadialGradient(x, y, 0.69 * r, x, y, 1.34 * r);
  degradado.addColorStop(0, "#000");
  degradado.addColorStop(0.45, "#000e");
  degradado.addColorStop(1, "#0000");
  velo.fillStyle = degradado;
  velo.fillRect(x - 1.4 * r, y - 1.4 * r, 2.8 * r, 2.8 * r);
  velo.restore();
}
