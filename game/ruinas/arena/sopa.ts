// Flat-shaded triangles for the 2D painter: parts transformed, projected,
// turned-away and off-screen ones dropped, the rest sorted far to near and
// filled. The buffers are made once for the largest count.
import type { Rig } from "../luchadores/rig";
import type { Mundo } from "../luchadores/mundo";
import { aplicar } from "./matriz";
import { nivel, tonos } from "./colores";
import { triangulos } from "./mallas";
import { proyectar, type Proyector } from "./proyeccion";

const luz = (() => {
  const l = Math.hypot(-0.42, 0.68, 0.6);
  return [-0.42 / l, 0.68 / l, 0.6 / l] as const;
})();

const maximo = 8192;

export interface Fuente {
  rig: Rig;
  mundo: Mundo;
}

export class Sopa {
  private readonly pantalla = new Float64Array(maximo * 6);
  private readonly claves = new Float64Array(maximo);
  private readonly estilos: string[] = new Array(maximo).fill("");
  private readonly mundo = new Float64Array(9);
  private readonly punto = new Float64Array(3);
  private cuantos = 0;
  /** Triangles drawn in the last paint (for the benchmark). */
  dibujados = 0;

  empezar(): void {
    this.cuantos = 0;
  }

  /** Adds every lit or unlit part of a posed rig. */
  sumar(f: Fuente, p: Proyector): void {
    const piezas = f.rig.piezas;
    const w = this.mundo,
      s = this.punto;
    for (let i = 0; i < piezas.length; i++) {
      const pieza = piezas[i]!;
      const m = f.mundo.piezas[i]!;
      const v = triangulos(pieza);
      const tabla = tonos(pieza.color);
      for (let t = 0; t < v.length && this.cuantos < maximo; t += 9) {
        aplicar(m, v[t]!, v[t + 1]!, v[t + 2]!, w, 0);
        aplicar(m, v[t + 3]!, v[t + 4]!, v[t + 5]!, w, 3);
        aplicar(m, v[t + 6]!, v[t + 7]!, v[t + 8]!, w, 6);
        const o = this.cuantos * 6;
        const z0 = proyectar(p, w[0]!, w[1]!, w[2]!, s, 0);
        if (z0 <= 0.05) continue;
        const x0 = s[0]!,
          y0 = s[1]!;
        const z1 = proyectar(p, w[3]!, w[4]!, w[5]!, s, 0);
        if (z1 <= 0.05) continue;
        const x1 = s[0]!,
          y1 = s[1]!;
        const z2 = proyectar(p, w[6]!, w[7]!, w[8]!, s, 0);
        if (z2 <= 0.05) continue;
        const x2 = s[0]!,
          y2 = s[1]!;
        // facing away, edge-on or under half a pixel on screen
        if ((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0) > -1) continue;
        if (Math.max(x0, x1, x2) < 0 || Math.min(x0, x1, x2) > p.ancho || Math.max(y0, y1, y2) < 0 || Math.min(y0, y1, y2) > p.alto) continue;
        let estilo: string;
        if (pieza.sinLuz) estilo = pieza.color;
        else {
          const ax = w[3]! - w[0]!,
            ay = w[4]! - w[1]!,
            az = w[5]! - w[2]!;
          const bx = w[6]! - w[0]!,
            by = w[7]! - w[1]!,
            bz = w[8]! - w[2]!;
          const nx = ay * bz - az * by,
            ny = az * bx - ax * bz,
            nz = ax * by - ay * bx;
          const ln = Math.sqrt(nx * nx + ny * ny + nz * nz) || 1;
          const d = (nx * luz[0] + ny * luz[1] + nz * luz[2]) / ln;
          estilo = tabla[nivel(0.51 + 0.76 * (d > 0 ? d : 0))]!;
        }
        const pan = this.pantalla;
        pan[o] = x0;
        pan[o + 1] = y0;
        pan[o + 2] = x1;
        pan[o + 3] = y1;
        pan[o + 4] = x2;
        pan[o + 5] = y2;
        this.estilos[this.cuantos] = estilo;
        // far first: a larger summed depth gives a smaller key; the index rides in the low bits
        this.claves[this.cuantos] = Math.floor(Math.max(0, 3000 - (z0 + z1 + z2)) * 64) * maximo + this.cuantos;
        this.cuantos++;
      }
    }
  }

  /** Fills and strokes the triangles gathered, far to near. */
  pintar(g: CanvasRenderingContext2D): void {
    const n = this.cuantos;
    const orden = this.claves.subarray(0, n);
    orden.sort();
    g.lineWidth = 0.56;
    g.lineJoin = "round";
    const pan = this.pantalla;
    // neighbours in depth order with the same shade share one path: far fewer calls
    let actual = "";
    for (let k = 0; k < n; k++) {
      const i = orden[k]! % maximo;
      const o = i * 6;
      const estilo = this.estilos[i]!;
      if (estilo !== actual) {
        if (actual) {
          g.fill();
          g.stroke();
        }
        actual = estilo;
        g.fillStyle = estilo;
        g.strokeStyle = estilo;
        g.beginPath();
      }
      g.moveTo(pan[o]!, pan[o + 1]!);
      g.lineTo(pan[o + 2]!, pan[o + 3]!);
      g.lineTo(pan[o + 4]!, pan[o + 5]!);
      g.closePath();
    }
    if (actual) {
      g.fill();
      g.stroke();
    }
    this.dibujados = n;
  }
}
