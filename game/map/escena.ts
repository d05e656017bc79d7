// The map scene: the background under the fog on `terreno`, everything that
// moves or pulses on `vida`.
import { clasico, H, limitar, radio, W, type Partida, type Pixel, type Tablero } from "../maze";
import { dibujosDeCaza } from "./caza";
import { circuloInicial } from "./circulo";
import { dibujarEquipo, escudosDelHeroe, esHeroeEnMapa } from "./equipo";
import { viajero, type Posicion } from "./heroe";
import { chispa, halo, lienzo } from "./luz";
import { movimientoReducido } from "./movimiento";
import { ALTO_NIEBLA, ANCHO_NIEBLA, despejar, generarNiebla } from "./niebla";
import { crearNube, luzDeAltar } from "./nube";
import { crearPolvo, dibujarPolvo, type Mota } from "./polvo";
import { altarApagado, anillos, erigir, maqueta, piezasOlimpo, type Maqueta } from "./templo";

export interface Celebracion {
  x: number;
  y: number;
  /** 0 at the start of the burst, 1 at its end */
  vida: number;
}

const OSCURO = "#030719";

interface Rectangulo {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

/** The mask pixels touched by a clearing of radius r at map point (x, y). */
function huellaEnMascara(x: number, y: number, r: number): Rectangulo {
  const lado = 1.4 * r;
  return {
    x0: Math.max(0, Math.floor((x - lado) / 2)),
    y0: Math.max(0, Math.floor((y - lado) / 2)),
    x1: Math.min(ANCHO_NIEBLA, Math.ceil((x + lado) / 2) + 1),
    y1: Math.min(ALTO_NIEBLA, Math.ceil((y + lado) / 2) + 1),
  };
}

function unir(a: Rectangulo | null, b: Rectangulo): Rectangulo {
  if (!a) return b;
  return { x0: Math.min(a.x0, b.x0), y0: Math.min(a.y0, b.y0), x1: Math.max(a.x1, b.x1), y1: Math.max(a.y1, b.y1) };
}

export class Escena {
  readonly g: CanvasRenderingContext2D;
  readonly v: CanvasRenderingContext2D;
  fondo: CanvasImageSource;
  cielo: string;
  tablero: Tablero = clasico;
  niebla: HTMLCanvasElement;
  readonly mascara: HTMLCanvasElement;
  readonly velo: CanvasRenderingContext2D;
  readonly nube: HTMLCanvasElement;
  readonly modelo: Maqueta;
  /** footprints already erased from the mask, with their strength */
  readonly pintados = new Map<number, boolean>();
  llamasVisibles: Pixel[] = [];
  ultima = false;
  conLuz: boolean | null = null;
  pixeles: Uint8ClampedArray = new Uint8ClampedArray(ANCHO_NIEBLA * ALTO_NIEBLA * 4);
  // Whether `pixeles` holds the whole mask as of some earlier read, and the
  // part of the mask erased since then: reading back only that part keeps
  // each step from allocating (and later collecting) the whole mask.
  private pixelesAlDia = false;
  private sucio: Rectangulo | null = null;
  readonly polvo: Mota[];
  iniciales = 0;
  total = 0;
  piezas = 0;
  objetivo = 0;
  construccion = 0;
  anillos: Posicion[] = [];

  constructor(fondo: CanvasImageSource, plano: HTMLCanvasElement, vivo: HTMLCanvasElement, cielo = "estrellas") {
    this.fondo = fondo;
    this.g = plano.getContext("2d", { alpha: false })!;
    this.v = vivo.getContext("2d")!;
    this.cielo = cielo;
    this.nube = crearNube();
    this.modelo = maqueta();
    this.niebla = generarNiebla(clasico, cielo);
    this.mascara = lienzo(ANCHO_NIEBLA, ALTO_NIEBLA);
    this.velo = this.mascara.getContext("2d", { willReadFrequently: true })!;
    this.polvo = crearPolvo();
  }

  limpiar(partida: Partida): void {
    const t = partida.tablero;
    if (t.filas !== this.tablero.filas || t.columnas !== this.tablero.columnas) {
      this.niebla = generarNiebla(t, this.cielo);
      this.tablero = t;
      this.otraNiebla = null;
    }
    this.iniciales = t.altares.includes(t.salida) ? 1 : 0;
    this.total = t.altares.length - this.iniciales;
    this.piezas = this.objetivo = piezasOlimpo(partida.encendidos.size - this.iniciales, this.total);
    this.construccion = 0;
    this.anillos =
      t.original && partida.opciones.altares === 4
        ? anillos.map((a) => ({ ...a }))
        : t.altares.map((id) => {
            const punto = partida.puntos.get(id);
            return { x: punto?.x ?? 0, y: punto?.y ?? 0 };
          });
    this.restaurarNiebla();
  }

  // The fog of the other sky is kept, so switching back and forth is a swap.
  private otraNiebla: { tablero: unknown; cielo: string; lienzo: HTMLCanvasElement } | null = null;

  cambiarCielo(cielo: string, partida: Partida): void {
    if (cielo === this.cielo) return;
    const otra = this.otraNiebla;
    const guardada = otra && otra.tablero === this.tablero && otra.cielo === cielo ? otra.lienzo : null;
    this.otraNiebla = { tablero: this.tablero, cielo: this.cielo, lienzo: this.niebla };
    this.cielo = cielo;
    this.niebla = guardada ?? generarNiebla(this.tablero, cielo);
    this.restaurarNiebla();
    this.actualizar(partida);
  }

  restaurarNiebla(): void {
    this.velo.clearRect(0, 0, ANCHO_NIEBLA, ALTO_NIEBLA);
    this.velo.drawImage(this.niebla, 0, 0);
    this.pintados.clear();
    this.ultima = false;
    this.conLuz = null;
    this.pixelesAlDia = false;
    this.sucio = null;
  }

  /** Fog opacity 0–255 at a map position, as last drawn. */
  opacidad(x: number, y: number): number {
    if (this.conLuz !== true || !(x >= 0 && x < W && y >= 0 && y < H)) return 255;
    if (this.ultima) return 0;
    const fila = Math.floor((y * ALTO_NIEBLA) / 941);
    const columna = Math.floor((x * ANCHO_NIEBLA) / 1672);
    return this.pixeles[(fila * ANCHO_NIEBLA + columna) * 4 + 3];
  }

  actualizar(partida: Partida): void {
    if (!partida.luz) {
      if (this.conLuz !== false) {
        this.g.fillStyle = OSCURO;
        this.g.fillRect(0, 0, W, H);
        this.v.clearRect(0, 0, W, H);
        this.llamasVisibles = [];
        this.conLuz = false;
      }
      return;
    }
    const s = partida.tablero.s;
    // mask pixels erased by this call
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
    if (zona) this.sucio = unir(this.sucio, zona);
    const todo = partida.previa || partida.omnisciente || partida.completa;
    const conNiebla = this.conLuz === true && !this.ultima;
    if (!zona && this.ultima === todo && this.conLuz === true) return;
    this.conLuz = true;
    this.ultima = todo;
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
    this.g.drawImage(this.mascara, 0, 0, W, H);
    this.g.restore();
    this.leerMascara();
    // Thin fog counts: what shows through it has been seen.
    for (const punto of partida.puntos.values()) {
      if (this.opacidad(punto.x, punto.y) < 255) partida.vistos.add(punto.id);
    }
    this.llamasVisibles = partida.llamas.filter((l) => this.opacidad(l.x, l.y) < 128);
  }

  private leerMascara(): void {
    if (!this.pixelesAlDia) {
      this.pixeles = this.velo.getImageData(0, 0, ANCHO_NIEBLA, ALTO_NIEBLA).data;
      this.pixelesAlDia = true;
    } else if (this.sucio) {
      const { x0, y0, x1, y1 } = this.sucio;
      const parte = this.velo.getImageData(x0, y0, x1 - x0, y1 - y0).data;
      const fila = (x1 - x0) * 4;
      for (let y = y0; y < y1; y++) {
        this.pixeles.set(parte.subarray((y - y0) * fila, (y - y0 + 1) * fila), (y * ANCHO_NIEBLA + x0) * 4);
      }
    }
    this.sucio = null;
  }

  /** Lights of the altars that are neither conquered nor in sight. */
  faros(partida: Partida, t: number): void {
    const v = this.v;
    const s = Math.max(0.43, partida.tablero.s);
    const nube = this.cielo === "nubes" ? this.nube : null;
    v.save();
    v.globalCompositeOperation = "lighter";
    partida.tablero.altares.forEach((id, i) => {
      const a = this.anillos[i];
      if (!a || partida.encendidos.has(id) || partida.visible(id)) return;
      v.save();
      v.translate(a.x, a.y);
      v.scale(s, s);
      luzDeAltar(v, nube, 0.5 + 0.5 * Math.sin(2.5 * t + 1.72 * i));
      v.restore();
    });
    v.restore();
  }

  mostrar(
    partida: Partida,
    p: Posicion,
    segundos: number,
    signo: number,
    anda: boolean,
    camino: readonly number[],
    mini: boolean,
    celebracion?: Celebracion | null,
    avance = 1,
    flashActivo = false,
  ): void {
    const v = this.v;
    const s = partida.tablero.s;
    const escala = Math.max(s, mini ? 0.58 : 0.44);
    const t = segundos;
    v.clearRect(0, 0, W, H);
    this.faros(partida, t);
    if (!partida.luz) {
      dibujarEquipo(v, p, t, mini, escala);
      if (!esHeroeEnMapa()) return;
      if (flashActivo) circuloInicial(v, p, mini, 0.73, escala);
      viajero(v, p, t, false, signo, anda, mini, partida.heroe, escala);
      return;
    }
    const pulso = 0.5 + 0.5 * Math.sin(2.9 * t);
    v.save();
    v.globalCompositeOperation = "lighter";
    if (this.cielo === "estrellas") dibujarPolvo(v, this.polvo, t);
    this.dibujarLlamas(s, t);
    this.dibujarTemplo(partida, t, pulso);
    this.dibujarAltares(partida, pulso);
    if (camino.length && !flashActivo) this.dibujarRuta(partida, camino, escala, pulso);
    if (celebracion) this.estallido(celebracion);
    v.restore();
    dibujosDeCaza.dibujar(v, p, t, mini, escala);
    dibujarEquipo(v, p, t, mini, escala);
    if (!esHeroeEnMapa()) return;
    if (flashActivo || avance < 1) circuloInicial(v, p, mini, flashActivo ? Math.min(avance, 0.73) : avance, escala);
    viajero(v, p, t, partida.luz, signo, anda, mini, partida.heroe, escala);
    if (escudosDelHeroe() > 0) dibujosDeCaza.insignia(v, p, t, signo, mini, escala);
  }

  private dibujarLlamas(s: number, t: number): void {
    const v = this.v;
    for (const { x, y } of this.llamasVisibles) {
      halo(v, x, y, 48 * s, "255,113,16", 0.105 + 0.04 * Math.cos(7 * t + x) + 0.027 * Math.sin(11 * t + y));
      // one colour, faded through the alpha: no colour text to parse per ember
      v.fillStyle = "rgb(255,182,82)";
      for (let i = 0; i < 3; i++) {
        const b = 0.71 * t + 0.33 * i + 0.037 * x;
        const q = b - Math.floor(b);
        v.globalAlpha = 0.87 * (1 - q);
        v.fillRect(x + 6 * s * Math.sin(5 * q + x + i), y - (8 + 35 * q) * s, 1.6 * s, 2.3 * s);
      }
      v.globalAlpha = 1;
    }
  }

  /** A temple build is running on its own clock. */
  get construyendo(): boolean {
    return this.piezas !== this.objetivo;
  }

  // The temple builds toward the pieces of the conquered altars; an altar
  // conquered mid-build waits for the running build to end.
  private dibujarTemplo(partida: Partida, t: number, pulso: number): void {
    const ahora = performance.now();
    const meta = piezasOlimpo(partida.encendidos.size - this.iniciales, this.total);
    if (this.piezas === this.objetivo && meta !== this.objetivo) {
      this.objetivo = meta;
      this.construccion = ahora;
    }
    const duracion = 750 + 145 * (this.objetivo - this.piezas);
    const u =
      movimientoReducido() || this.piezas === this.objetivo ? 1 : limitar((ahora - this.construccion) / duracion);
    const v = this.v;
    v.save();
    v.globalCompositeOperation = "source-over";
    erigir(v, partida, this.modelo, t, pulso, this.piezas, this.objetivo, u);
    v.restore();
    if (u === 1) this.piezas = this.objetivo;
  }

  private dibujarAltares(partida: Partida, pulso: number): void {
    const v = this.v;
    const { s, altares, original } = partida.tablero;
    altares.forEach((id, i) => {
      const a = this.anillos[i];
      if (!a || !partida.visible(id)) return;
      v.save();
      v.translate(a.x, a.y);
      v.scale(s, s);
      v.translate(-a.x, -a.y);
      if (partida.encendidos.has(id)) {
        altarApagado(v, a.x, a.y, original);
      } else {
        halo(v, a.x, a.y, partida.potente ? 53 : 34, "71,164,248", 0.28 + 0.2 * pulso);
        chispa(v, a.x, a.y, partida.potente ? 12 + 4 * pulso : 6 + 2 * pulso, "#93eaff");
      }
      v.restore();
    });
  }

  // Dots up to the first hidden point; the end ring is drawn regardless.
  private dibujarRuta(partida: Partida, camino: readonly number[], escala: number, pulso: number): void {
    const v = this.v;
    v.fillStyle = "#ffe890";
    for (const id of camino) {
      const punto = partida.puntos.get(id);
      if (!punto || !partida.visible(id)) break;
      v.beginPath();
      v.arc(punto.x, punto.y, 3.3 * escala, 0, 2 * Math.PI);
      v.fill();
    }
    const fin = partida.puntos.get(camino[camino.length - 1]);
    if (!fin) return;
    v.strokeStyle = "#ffdd79";
    v.lineWidth = 2;
    v.beginPath();
    v.ellipse(fin.x, fin.y, (13 + 3 * pulso) * escala, (10 + 3 * pulso) * escala, 0, 0, 2 * Math.PI);
    v.stroke();
  }

  private estallido({ x, y, vida }: Celebracion): void {
    const v = this.v;
    v.globalAlpha = 1 - vida;
    const d0 = 1 - (1 - vida) ** 3;
    for (let i = 0; i < 26; i++) {
      const a = 2.4 * i;
      const d = d0 * (51 + 11 * (i % 7));
      chispa(v, x + d * Math.cos(a), y + 0.86 * d * Math.sin(a) - 19, 3 + (i % 6), "#ffe292");
    }
    v.globalAlpha = 1;
  }
}
