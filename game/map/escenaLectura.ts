// The fog mask read back into memory, so the page can ask how thick the fog
// is at a point without reading the canvas each time.
import { ALTO_NIEBLA, ANCHO_NIEBLA } from "./niebla";

export interface Rectangulo {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

/** The mask pixels touched by a clearing of radius r at map point (x, y). */
export function huellaEnMascara(x: number, y: number, r: number): Rectangulo {
  const lado = 1.4 * r;
  return {
    x0: Math.max(0, Math.floor((x - lado) / 2)),
    y0: Math.max(0, Math.floor((y - lado) / 2)),
    x1: Math.min(ANCHO_NIEBLA, Math.ceil((x + lado) / 2) + 1),
    y1: Math.min(ALTO_NIEBLA, Math.ceil((y + lado) / 2) + 1),
  };
}

export function unir(a: Rectangulo | null, b: Rectangulo): Rectangulo {
  if (!a) return b;
  return { x0: Math.min(a.x0, b.x0), y0: Math.min(a.y0, b.y0), x1: Math.max(a.x1, b.x1), y1: Math.max(a.y1, b.y1) };
}

export class LecturaDeMascara {
  pixeles: Uint8ClampedArray = new Uint8ClampedArray(ANCHO_NIEBLA * ALTO_NIEBLA * 4);
  // Whether `pixeles` holds the whole mask as of some earlier read, and the
  // part of the mask erased since then: reading back only that part keeps
  // each step from allocating (and later collecting) the whole mask.
  private alDia = false;
  private sucio: Rectangulo | null = null;

  /** The mask was replaced: the next read takes all of it. */
  olvidar(): void {
    this.alDia = false;
    this.sucio = null;
  }

  anotar(zona: Rectangulo): void {
    this.sucio = unir(this.sucio, zona);
  }

  leer(velo: CanvasRenderingContext2D): void {
    if (!this.alDia) {
      this.pixeles = velo.getImageData(0, 0, ANCHO_NIEBLA, ALTO_NIEBLA).data;
      this.alDia = true;
    } else if (this.sucio) {
      const { x0, y0, x1, y1 } = this.sucio;
      const parte = velo.getImageData(x0, y0, x1 - x0, y1 - y0).data;
      const fila = (x1 - x0) * 4;
      for (let y = y0; y < y1; y++) {
        this.pixeles.set(parte.subarray((y - y0) * fila, (y - y0 + 1) * fila), (y * ANCHO_NIEBLA + x0) * 4);
      }
    }
    this.sucio = null;
  }

  /** The mask's alpha under map point (x, y), which lies on the map. */
  alfa(x: number, y: number, ancho: number, alto: number): number {
    const fila = Math.floor((y * ALTO_NIEBLA) / alto);
    const columna = Math.floor((x * ANCHO_NIEBLA) / ancho);
    return this.pixeles[(fila * ANCHO_NIEBLA + columna) * 4 + 3];
  }
}
