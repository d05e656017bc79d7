// The map scene: the background under the fog on `terreno`, everything that
// moves or pulses on `vida`.
import { H, W, type Partida, type Pixel, type Tablero } from "../maze";
import { dibujosDeCaza } from "./caza";
import { circuloInicial } from "./circulo";
import { altares, estallido, faros, llamas, ruta, type Celebracion } from "./escenaDibujo";
import { LecturaDeMascara } from "./escenaLectura";
import { NieblaDelMapa } from "./escenaNiebla";
import { ObraDelTemplo } from "./escenaTemplo";
import { dibujarEquipo, escudosDelHeroe, esHeroeEnMapa } from "./equipo";
import { postura, viajero, type Posicion } from "./heroe";
import { ALTO_NIEBLA } from "./niebla";
import { lienzo } from "./luz";
import { crearNube } from "./nube";
import { crearPolvo, dibujarPolvo, type Mota } from "./polvo";
import { brilloDelTemplo } from "./templo";
import { zonasDelCuadro, type Zona } from "./zonasVivas";

export type { Celebracion } from "./escenaDibujo";

/** What one frame of the map shows. */
export interface CuadroDelMapa {
  partida: Partida;
  heroe: Posicion;
  /** the game clock that drives every pulse and flicker */
  segundos: number;
  /** which way the hero faces: 1 or -1 */
  signo: number;
  anda: boolean;
  /** the planned route, first step first */
  camino: readonly number[];
  /** drawn for a small window */
  mini: boolean;
  celebracion?: Celebracion | null;
  /** how far the start ring has closed, 0–1 */
  avance?: number;
  flash?: boolean;
}

const OSCURO = "#030719";

export class Escena {
  readonly g: CanvasRenderingContext2D;
  readonly v: CanvasRenderingContext2D;
  fondo: CanvasImageSource;
  readonly velado: NieblaDelMapa;
  readonly lectura = new LecturaDeMascara();
  readonly templo = new ObraDelTemplo();
  readonly nube: HTMLCanvasElement;
  llamasVisibles: Pixel[] = [];
  /** the whole map was last drawn without fog */
  ultima = false;
  /** whether the map was last drawn lit; null: not drawn since the fog was reset */
  conLuz: boolean | null = null;
  readonly polvo: Mota[];
  /** how many times either canvas was drawn: a copy of the picture knows when it is stale */
  dibujos = 0;

  constructor(fondo: CanvasImageSource, plano: HTMLCanvasElement, vivo: HTMLCanvasElement, cielo = "estrellas") {
    this.fondo = fondo;
    this.g = plano.getContext("2d", { alpha: false })!;
    this.v = vivo.getContext("2d")!;
    this.velado = new NieblaDelMapa(cielo);
    this.nube = crearNube();
    this.polvo = crearPolvo();
  }

  get cielo(): string {
    return this.velado.cielo;
  }
  get tablero(): Tablero {
    return this.velado.tablero;
  }
  get niebla(): HTMLCanvasElement {
    return this.velado.niebla;
  }
  get pintados(): ReadonlyMap<number, boolean> {
    return this.velado.pintados;
  }
  get pixeles(): Uint8ClampedArray {
    return this.lectura.pixeles;
  }
  get anillos(): readonly Posicion[] {
    return this.templo.anillos;
  }
  /** A temple build is running on its own clock. */
  get construyendo(): boolean {
    return this.templo.construyendo;
  }

  limpiar(partida: Partida): void {
    this.velado.ajustar(partida.tablero);
    this.templo.preparar(partida);
    this.restaurarNiebla();
    this.velado.adelantar();
  }

  cambiarCielo(cielo: string, partida: Partida): void {
    if (!this.velado.cambiarCielo(cielo)) return;
    this.restaurarNiebla();
    this.actualizar(partida);
  }

  restaurarNiebla(): void {
    this.velado.restaurar();
    this.lectura.olvidar();
    this.ultima = false;
    this.conLuz = null;
  }

  /** Fog opacity 0–255 at a map position, as last drawn. */
  opacidad(x: number, y: number): number {
    if (this.conLuz !== true || !(x >= 0 && x < W && y >= 0 && y < H)) return 255;
    if (this.ultima) return 0;
    return this.lectura.alfa(x, y, W, H);
  }

  actualizar(partida: Partida): void {
    if (!partida.luz) {
      if (this.conLuz !== false) {
        this.dibujos++;
        this.g.fillStyle = OSCURO;
        this.g.fillRect(0, 0, W, H);
        this.v.clearRect(0, 0, W, H);
        this.llamasVisibles = [];
        this.conLuz = false;
      }
      return;
    }
    const todo = partida.previa || partida.omnisciente || partida.completa;
    // Without fog on screen, footprints wait for the fog still being built.
    const zona = todo && !this.velado.aMano ? null : this.velado.despejarHuellas(partida);
    if (zona) this.lectura.anotar(zona);
    const conNiebla = this.conLuz === true && !this.ultima;
    if (!zona && this.ultima === todo && this.conLuz === true) return;
    this.conLuz = true;
    this.ultima = todo;
    this.dibujos++;
    if (todo) {
      this.g.drawImage(this.fondo, 0, 0, W, H);
      this.llamasVisibles = [...partida.llamas];
      return;
    }
    this.g.save();
    if (conNiebla && zona) {
      // Only new clearings since the last foggy drawing: repaint their area
      // alone (with a margin for the smooth scaling), the rest stands.
      const escalaY = H / ALTO_NIEBLA;
      const x0 = Math.max(0, 2 * zona.x0 - 3);
      const y0 = Math.max(0, Math.floor(zona.y0 * escalaY) - 3);
      const x1 = Math.min(W, 2 * zona.x1 + 3);
      const y1 = Math.min(H, Math.ceil(zona.y1 * escalaY) + 3);
      this.g.beginPath();
      this.g.rect(x0, y0, x1 - x0, y1 - y0);
      this.g.clip();
    }
    this.g.drawImage(this.fondo, 0, 0, W, H);
    this.g.imageSmoothingEnabled = true;
    this.g.drawImage(this.velado.mascara, 0, 0, W, H);
    this.g.restore();
    this.lectura.leer(this.velado.velo);
    // Thin fog counts: what shows through it has been seen.
    for (const punto of partida.puntos.values()) {
      if (this.opacidad(punto.x, punto.y) < 255) partida.vistos.add(punto.id);
    }
    this.llamasVisibles = partida.llamas.filter((l) => this.opacidad(l.x, l.y) < 128);
  }

  // the hero's pose as last drawn: standing, only his breath changes it
  private subeDibujado: number | null = null;

  /**
   * What a still frame of this scene repaints at `turno`: the hero only when
   * his breath has changed his pose since he was drawn, or when his badge shows.
   */
  zonasEnReposo(cuadro: CuadroDelMapa, turno: number): Zona[] {
    const { partida, heroe, mini } = cuadro;
    const s = partida.tablero.s;
    const sube = postura(cuadro.segundos, cuadro.anda).sube;
    const conHeroe = esHeroeEnMapa() && (sube !== this.subeDibujado || escudosDelHeroe() > 0);
    if (conHeroe) this.subeDibujado = sube;
    return zonasDelCuadro({
      llamas: this.llamasVisibles,
      altares: this.templo.anillos,
      templo: brilloDelTemplo(partida),
      piezas: dibujosDeCaza.lugares(),
      s,
      heroe: conHeroe ? heroe : null,
      escala: Math.max(s, mini ? 0.58 : 0.44),
      mini,
      turno,
    });
  }

  /** Draws the live layer. */
  mostrar(cuadro: CuadroDelMapa): void {
    this.subeDibujado = postura(cuadro.segundos, cuadro.anda).sube;
    this.dibujos++;
    this.v.clearRect(0, 0, W, H);
    this.pintar(this.v, cuadro, null);
  }

  // Off the page: what is drawn here costs no repaint of the page.
  private borrador: CanvasRenderingContext2D | null = null;

  /**
   * Draws the live layer anew only inside `zonas`; the rest keeps the last
   * frame. The page repaints whatever a drawing touches, clipped or not, so
   * the frame is drawn clipped off the page and each zone copied in alone.
   */
  mostrarEn(cuadro: CuadroDelMapa, zonas: readonly Zona[]): void {
    this.borrador ??= lienzo(W, H).getContext("2d")!;
    const b = this.borrador;
    this.dibujos++;
    // one box per pass: a clip of one box is cut exactly, a clip of several
    // may be smoothed at its edges
    for (const z of zonas) {
      b.save();
      b.beginPath();
      b.rect(z.x, z.y, z.ancho, z.alto);
      b.clip();
      b.clearRect(z.x, z.y, z.ancho, z.alto);
      this.pintar(b, cuadro, [z]);
      b.restore();
    }
    // copied once all are drawn: the page takes one snapshot of the draft, not one per zone
    for (const z of zonas) {
      this.v.clearRect(z.x, z.y, z.ancho, z.alto);
      this.v.drawImage(b.canvas, z.x, z.y, z.ancho, z.alto, z.x, z.y, z.ancho, z.alto);
    }
  }

  private pintar(v: CanvasRenderingContext2D, cuadro: CuadroDelMapa, zonas: readonly Zona[] | null): void {
    const { partida, heroe: p, segundos: t, signo, anda, camino, mini, celebracion } = cuadro;
    const avance = cuadro.avance ?? 1;
    const flash = cuadro.flash ?? false;
    const s = partida.tablero.s;
    const escala = Math.max(s, mini ? 0.58 : 0.44);
    faros(v, partida, this.templo.anillos, this.cielo === "nubes" ? this.nube : null, t);
    if (!partida.luz) {
      dibujarEquipo(v, p, t, mini, escala);
      if (!esHeroeEnMapa()) return;
      if (flash) circuloInicial(v, p, mini, 0.73, escala);
      viajero(v, p, t, false, signo, anda, mini, partida.heroe, escala);
      return;
    }
    const pulso = 0.5 + 0.5 * Math.sin(2.9 * t);
    v.save();
    v.globalCompositeOperation = "lighter";
    if (this.cielo === "estrellas") dibujarPolvo(v, this.polvo, t, zonas);
    llamas(v, this.llamasVisibles, s, t);
    this.templo.dibujar(v, partida, t, pulso);
    altares(v, partida, this.templo.anillos, pulso);
    if (camino.length && !flash) ruta(v, partida, camino, escala, pulso);
    if (celebracion) estallido(v, celebracion);
    v.restore();
    dibujosDeCaza.dibujar(v, p, t, mini, escala);
    dibujarEquipo(v, p, t, mini, escala);
    if (!esHeroeEnMapa()) return;
    if (flash || avance < 1) circuloInicial(v, p, mini, flash ? Math.min(avance, 0.73) : avance, escala);
    viajero(v, p, t, partida.luz, signo, anda, mini, partida.heroe, escala);
    if (escudosDelHeroe() > 0) dibujosDeCaza.insignia(v, p, t, signo, mini, escala);
  }
}
