// The fog of the running board and sky, and the mask the lantern erases
// from it.
import { clasico, radio, type Partida, type Tablero } from "../maze";
import { huellaEnMascara, unir, type Rectangulo } from "./escenaLectura";
import { lienzo } from "./luz";
import { ALTO_NIEBLA, ANCHO_NIEBLA, despejar, generarNiebla } from "./niebla";

export class NieblaDelMapa {
  tablero: Tablero = clasico;
  cielo: string;
  /** the untouched fog of this board and sky */
  niebla: HTMLCanvasElement;
  readonly mascara: HTMLCanvasElement;
  readonly velo: CanvasRenderingContext2D;
  /** footprints already erased from the mask, with their strength */
  readonly pintados = new Map<number, boolean>();
  // The fog of the other sky is kept, so switching back and forth is a swap.
  private otra: { tablero: unknown; cielo: string; lienzo: HTMLCanvasElement } | null = null;

  constructor(cielo: string) {
    this.cielo = cielo;
    this.niebla = generarNiebla(clasico, cielo);
    this.mascara = lienzo(ANCHO_NIEBLA, ALTO_NIEBLA);
    this.velo = this.mascara.getContext("2d", { willReadFrequently: true })!;
  }

  /** A new game: the fog is computed anew only for another board size. */
  ajustar(t: Tablero): void {
    if (t.filas === this.tablero.filas && t.columnas === this.tablero.columnas) return;
    this.niebla = generarNiebla(t, this.cielo);
    this.tablero = t;
    this.otra = null;
  }

  /** False when the sky is already this one. */
  cambiarCielo(cielo: string): boolean {
    if (cielo === this.cielo) return false;
    const otra = this.otra;
    const guardada = otra && otra.tablero === this.tablero && otra.cielo === cielo ? otra.lienzo : null;
    this.otra = { tablero: this.tablero, cielo: this.cielo, lienzo: this.niebla };
    this.cielo = cielo;
    this.niebla = guardada ?? generarNiebla(this.tablero, cielo);
    return true;
  }

  /** The mask back to the whole fog. */
  restaurar(): void {
    this.velo.clearRect(0, 0, ANCHO_NIEBLA, ALTO_NIEBLA);
    this.velo.drawImage(this.niebla, 0, 0);
    this.pintados.clear();
  }

  /** Erases the footprints not yet erased; the mask pixels touched, if any. */
  despejarHuellas(partida: Partida): Rectangulo | null {
    const s = partida.tablero.s;
    let zona: Rectangulo | null = null;
    for (const [id, fuerte] of partida.huellas) {
      if (this.pintados.get(id) === fuerte) continue;
      const punto = partida.puntos.get(id);
      if (!punto) continue;
      const r = radio(fuerte) * s;
      despejar(this.velo, punto.x, punto.y, r);
      zona = unir(zona, huellaEnMascara(punto.x, punto.y, r));
      this.pintados.set(id, fuerte);
    }
    return zona;
  }
}
