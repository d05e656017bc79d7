// The arena on a plain 2D canvas, for machines without WebGL 2: the still
// picture (sky, hills, surroundings, floor) painted once per size, then the
// warnings and both fighters as flat-shaded triangles every frame.
import { rigColinas, rigDecorado } from "./decorado";
import { ladoMosaico, pintarMosaico } from "./mosaico";
import { nuevoMundo, situar, type Mundo } from "../luchadores/mundo";
import { nuevaPose } from "../luchadores/poses";
import type { Rig } from "../luchadores/rig";
import type { Camara } from "./camara";
import { enfocar, nuevoProyector, proyectar, type Proyector } from "./proyeccion";
import { Sopa, type Fuente } from "./sopa";

/** A ground warning: the danger disc or the charge lane, in arena units. */
export interface Aviso {
  disco: boolean;
  x: number;
  z: number;
  radio: number;
  anillo: number;
  /** Lane: its facing; length 11, width 2.56, centred 5.5 ahead. */
  lado: boolean;
  a: number;
  opacidad: number;
}

function quieto(rig: Rig): Fuente {
  const mundo = nuevoMundo(rig);
  situar(rig, nuevaPose(rig.articulaciones.length), mundo);
  return { rig, mundo };
}

export const anchoMaximo = 940;
export const altoMaximo = 680;

export class Respaldo {
  private readonly g: CanvasRenderingContext2D;
  private readonly fondo = document.createElement("canvas");
  private readonly decorado: Fuente;
  private readonly colinas: Fuente;
  private readonly sopa = new Sopa();
  readonly proyector: Proyector = nuevoProyector();
  private mosaico: HTMLCanvasElement | null = null;
  private rehacer = true;
  private readonly punto = new Float64Array(3);
  ancho = 0;
  alto = 0;

  constructor(readonly lienzo: HTMLCanvasElement) {
    this.g = lienzo.getContext("2d")!;
    this.decorado = quieto(rigDecorado());
    this.colinas = quieto(rigColinas());
  }

  /** Fits the canvas to its container (at most 940 × 680, scaled down keeping the shape). */
  ajustar(ancho: number, alto: number): void {
    const w = Math.max(1, ancho),
      h = Math.max(1, alto);
    const k = Math.min(1, anchoMaximo / w, altoMaximo / h);
    const a = Math.max(1, Math.round(w * k)),
      b = Math.max(1, Math.round(h * k));
    if (a === this.ancho && b === this.alto) return;
    this.ancho = this.lienzo.width = this.fondo.width = a;
    this.alto = this.lienzo.height = this.fondo.height = b;
    this.lienzo.style.width = w + "px";
    this.lienzo.style.height = h + "px";
    this.rehacer = true;
  }

  private pintarFondo(c: Camara): void {
    const g = this.fondo.getContext("2d")!;
    const p = enfocar(this.proyector, c, this.ancho, this.alto);
    const cielo = g.createLinearGradient(0, 0, 0, this.alto);
    cielo.addColorStop(0, "#1A1737");
    cielo.addColorStop(0.39, "#FF946E");
    cielo.addColorStop(1, "#31233D");
    g.fillStyle = cielo;
    g.fillRect(0, 0, this.ancho, this.alto);
    this.sopa.empezar();
    this.sopa.sumar(this.colinas, p);
    this.sopa.pintar(g);
    this.pintarSuelo(g, p);
    this.sopa.empezar();
    this.sopa.sumar(this.decorado, p);
    this.sopa.pintar(g);
    this.rehacer = false;
  }

  // Each screen row that meets the floor disc copies one row of the mosaic,
  // stretched to the disc's width at that depth.
  private pintarSuelo(g: CanvasRenderingContext2D, p: Proyector): void {
    const tex = (this.mosaico ??= pintarMosaico());
    const lado = tex.width;
    const radio = 10;
    const s = this.punto;
    for (let y = 0; y < this.alto; y++) {
      // the ray through this row meets the ground (y = 0) at depth z
      const ndc = (p.alto / 2 - (y + 0.5)) / p.foco;
      const dy = p.fy + ndc * p.uy;
      if (dy >= -1e-6) continue;
      const tRayo = -p.py / dy;
      const z = p.pz + tRayo * (p.fz + ndc * p.uz);
      if (Math.abs(z) >= radio) continue;
      const xr = Math.sqrt(radio * radio - z * z);
      proyectar(p, -xr, 0, z, s, 0);
      const x0 = s[0]!;
      proyectar(p, xr, 0, z, s, 0);
      const x1 = s[0]!;
      const v = ((z + ladoMosaico / 2) / ladoMosaico) * lado;
      const u0 = ((-xr + ladoMosaico / 2) / ladoMosaico) * lado;
      const u1 = ((xr + ladoMosaico / 2) / ladoMosaico) * lado;
      g.drawImage(tex, u0, Math.min(lado - 1, Math.max(0, v)), Math.max(1, u1 - u0), 1, x0, y, Math.max(1, x1 - x0), 1);
    }
  }

  private pintarAviso(g: CanvasRenderingContext2D, a: Aviso): void {
    const p = this.proyector,
      s = this.punto;
    g.beginPath();
    if (a.disco) {
      for (let k = 0; k <= 40; k++) {
        const ang = (k / 40) * 2 * Math.PI;
        proyectar(p, a.x + Math.sin(ang) * a.radio, 0.02, a.z + Math.cos(ang) * a.radio, s, 0);
        if (k === 0) g.moveTo(s[0]!, s[1]!);
        else g.lineTo(s[0]!, s[1]!);
      }
    } else {
      const fx = Math.sin(a.a),
        fz = Math.cos(a.a);
      const lx = fz,
        lz = -fx;
      const esquinas = [
        [0, -1.28],
        [11, -1.28],
        [11, 1.28],
        [0, 1.28],
      ] as const;
      for (let k = 0; k < 4; k++) {
        const [d, l] = esquinas[k]!;
        proyectar(p, a.x + fx * d + lx * l, 0.02, a.z + fz * d + lz * l, s, 0);
        if (k === 0) g.moveTo(s[0]!, s[1]!);
        else g.lineTo(s[0]!, s[1]!);
      }
    }
    g.closePath();
    g.globalAlpha = Math.min(1, Math.max(0, a.opacidad * 2.4));
    g.fillStyle = "#FF441F4F";
    g.fill();
    g.globalAlpha = 1;
    g.lineWidth = 2;
    g.strokeStyle = "#FF8B48";
    g.stroke();
  }

  /** Paints a frame: the still picture, the warnings, then the fighters. */
  pintar(c: Camara, avisos: readonly Aviso[], numeroAvisos: number, luchadores: readonly { rig: Rig; mundo: Mundo }[]): void {
    if (this.ancho === 0) return;
    if (this.rehacer) this.pintarFondo(c);
    else enfocar(this.proyector, c, this.ancho, this.alto);
    const g = this.g;
    g.drawImage(this.fondo, 0, 0);
    for (let k = 0; k < numeroAvisos; k++) this.pintarAviso(g, avisos[k]!);
    this.sopa.empezar();
    for (const f of luchadores) this.sopa.sumar(f, this.proyector);
    this.sopa.pintar(g);
  }

  /** Triangles of the fighters in the last frame. */
  triangulos(): number {
    return this.sopa.dibujados;
  }
}
