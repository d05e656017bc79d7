// The fog of the running board and sky, and the mask the lantern erases
// from it.
import { clasico, radio, type Partida, type Tablero } from "../maze";
import { huellaEnMascara, unir, type Rectangulo } from "./escenaLectura";
import { medir } from "../marcas";
import { lienzo } from "./luz";
import { TrabajoEnReposo } from "./escenaReposo";
import { ALTO_NIEBLA, ANCHO_NIEBLA, despejar, filasDeNiebla, generarNiebla, superficieDeNiebla } from "./niebla";

const cielos = ["estrellas", "nubes"];

interface Guardada {
  tablero: unknown;
  cielo: string;
  lienzo: HTMLCanvasElement | TrabajoEnReposo<HTMLCanvasElement>;
}

function listo(g: Guardada): HTMLCanvasElement {
  return g.lienzo instanceof TrabajoEnReposo ? g.lienzo.terminar() : g.lienzo;
}

function abandonar(g: Guardada | null): void {
  if (g?.lienzo instanceof TrabajoEnReposo) g.lienzo.abandonar();
}

export class NieblaDelMapa {
  tablero: Tablero = clasico;
  cielo: string;
  /** footprints already erased from the mask, with their strength */
  readonly pintados = new Map<number, boolean>();
  // The fog of the other sky is kept (or built ahead while the page is
  // idle), so switching back and forth is a swap.
  private otra: Guardada | null = null;
  // The first fog is built while the page is idle: a new game's first
  // screens show the whole map, no fog. Whatever reads it first finishes it.
  private propia: HTMLCanvasElement | null = null;
  private enCamino: TrabajoEnReposo<HTMLCanvasElement> | null;
  private readonly lienzoMascara: HTMLCanvasElement;
  private readonly contextoMascara: CanvasRenderingContext2D;
  // the mask still owes a reset to the whole fog (asked for before the fog was at hand)
  private sinRestaurar = false;

  constructor(cielo: string) {
    this.cielo = cielo;
    this.enCamino = new TrabajoEnReposo(conSuperficie(filasDeNiebla(clasico, cielo)));
    this.lienzoMascara = lienzo(ANCHO_NIEBLA, ALTO_NIEBLA);
    this.contextoMascara = this.lienzoMascara.getContext("2d", { willReadFrequently: true })!;
  }

  /** Whether the fog is built (reading it, or the mask, never waits: it finishes it). */
  get aMano(): boolean {
    return this.enCamino === null;
  }

  /** the untouched fog of this board and sky */
  get niebla(): HTMLCanvasElement {
    if (this.enCamino) {
      const trabajo = this.enCamino;
      this.propia = medir("niebla", () => trabajo.terminar());
      this.enCamino = null;
    }
    return this.propia!;
  }
  set niebla(n: HTMLCanvasElement) {
    this.enCamino?.abandonar();
    this.enCamino = null;
    this.propia = n;
  }

  get velo(): CanvasRenderingContext2D {
    if (this.sinRestaurar) {
      this.sinRestaurar = false;
      this.contextoMascara.clearRect(0, 0, ANCHO_NIEBLA, ALTO_NIEBLA);
      this.contextoMascara.drawImage(this.niebla, 0, 0);
    }
    return this.contextoMascara;
  }
  get mascara(): HTMLCanvasElement {
    void this.velo;
    return this.lienzoMascara;
  }

  /** A new game: the fog is computed anew only for another board size. */
  ajustar(t: Tablero): void {
    if (t.filas === this.tablero.filas && t.columnas === this.tablero.columnas) return;
    this.niebla = generarNiebla(t, this.cielo);
    this.tablero = t;
    abandonar(this.otra);
    this.otra = null;
    this.adelantar();
  }

  /** False when the sky is already this one. */
  cambiarCielo(cielo: string): boolean {
    if (cielo === this.cielo) return false;
    const otra = this.otra;
    const guardada = otra && otra.tablero === this.tablero && otra.cielo === cielo ? listo(otra) : null;
    abandonar(otra);
    this.otra = { tablero: this.tablero, cielo: this.cielo, lienzo: this.niebla };
    this.cielo = cielo;
    this.niebla = guardada ?? generarNiebla(this.tablero, cielo);
    return true;
  }

  /** Starts building the other sky's fog of this board in idle slices. */
  adelantar(): void {
    const cielo = cielos.find((c) => c !== this.cielo);
    if (!cielo || (this.otra && this.otra.tablero === this.tablero && this.otra.cielo === cielo)) return;
    abandonar(this.otra);
    this.otra = { tablero: this.tablero, cielo, lienzo: new TrabajoEnReposo(conSuperficie(filasDeNiebla(this.tablero, cielo))) };
  }

  /** The mask back to the whole fog (once the fog is at hand). */
  restaurar(): void {
    this.sinRestaurar = true;
    if (this.aMano) void this.velo;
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

function* conSuperficie(filas: ReturnType<typeof filasDeNiebla>): Generator<unknown, HTMLCanvasElement, void> {
  return superficieDeNiebla(yield* filas);
}
