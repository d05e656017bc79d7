// The overlay over the arena: weapon trails, the charge and parry glow,
// thunder bolts, hit bursts with their numbers, the end burst and the
// warning vignettes, added as light over the picture.
import type { DueloCnosos } from "../../rules";
import { J, hoja } from "../luchadores/heroe";
import { M, mango } from "../luchadores/minotauro";
import { puntoEn, type Mundo } from "../luchadores/mundo";
import { azar } from "./decorado";
import { proyectar, type Proyector } from "./proyeccion";
import { suave } from "./suave";

interface Muestra {
  t: number;
  bx: number;
  by: number;
  tx: number;
  ty: number;
}

const golpesHeroe = (a: string) => a !== "" && a !== "herida" && a !== "rota" && a !== "paso" && a !== "tensar";
const golpesHacha = new Set(["hacha", "sismo", "salto", "barrido", "vuelta"]);
const impactos = new Set(["impacto", "quiebre"]);
const defensas = new Set(["desvio", "justo", "bloqueo", "fractura"]);
const suelo = new Set(["temblor", "muro", "ira", "triunfo", "derrota"]);

export class Capa {
  readonly lienzo = document.createElement("canvas");
  private readonly g: CanvasRenderingContext2D;
  private ancho = 0;
  private alto = 0;
  private ratio = 1;
  private ultimoT = -1;
  private readonly espada: Muestra[] = [];
  private readonly hacha: Muestra[] = [];
  private readonly p = new Float64Array(3);
  private readonly q = new Float64Array(6);

  constructor(contenedor: HTMLElement) {
    this.lienzo.className = "capaDuelo";
    Object.assign(this.lienzo.style, { position: "absolute", inset: "0", width: "100%", height: "100%", pointerEvents: "none" });
    contenedor.append(this.lienzo);
    this.g = this.lienzo.getContext("2d")!;
  }

  quitar(): void {
    this.lienzo.remove();
  }

  private medir(ancho: number, alto: number): void {
    const ratio = Math.min(globalThis.devicePixelRatio || 1, 1.5, 1750 / Math.max(1, ancho));
    if (ancho === this.ancho && alto === this.alto && ratio === this.ratio) return;
    this.ancho = ancho;
    this.alto = alto;
    this.ratio = ratio;
    this.lienzo.width = Math.max(1, Math.round(ancho * ratio));
    this.lienzo.height = Math.max(1, Math.round(alto * ratio));
  }

  /** Screen point (in overlay pixels) of an arena point, into this.p; false behind the camera. */
  private ver(pr: Proyector, x: number, y: number, z: number): boolean {
    const z0 = proyectar(pr, x, y, z, this.p, 0);
    const kx = this.ancho / pr.ancho,
      ky = this.alto / pr.alto;
    this.p[0] = this.p[0]! * kx;
    this.p[1] = this.p[1]! * ky;
    return z0 > 0.05;
  }

  private muestrear(lista: Muestra[], t: number, pr: Proyector, w: Mundo, junta: number, base: number, punta: number): void {
    if (lista.length && lista[lista.length - 1]!.t === t) return;
    const q = this.q;
    puntoEn(w, junta, 0, base, 0, q, 0);
    puntoEn(w, junta, 0, punta, 0, q, 3);
    if (!this.ver(pr, q[0]!, q[1]!, q[2]!)) return;
    const bx = this.p[0]!,
      by = this.p[1]!;
    if (!this.ver(pr, q[3]!, q[4]!, q[5]!)) return;
    lista.push({ t, bx, by, tx: this.p[0]!, ty: this.p[1]! });
  }

  private estela(lista: Muestra[], t: number, color: string): void {
    while (lista.length && t - lista[0]!.t > 10) lista.shift();
    const g = this.g;
    for (let k = 1; k < lista.length; k++) {
      const a = lista[k - 1]!,
        b = lista[k]!;
      if (b.t - a.t > 6) continue;
      const op = Math.max(0, 1 - (t - b.t) / 11);
      const grad = g.createLinearGradient((a.bx + b.bx) / 2, (a.by + b.by) / 2, (a.tx + b.tx) / 2, (a.ty + b.ty) / 2);
      grad.addColorStop(0, "rgba(0,0,0,0)");
      grad.addColorStop(1, color);
      g.globalAlpha = op;
      g.fillStyle = grad;
      g.beginPath();
      g.moveTo(a.bx, a.by);
      g.lineTo(a.tx, a.ty);
      g.lineTo(b.tx, b.ty);
      g.lineTo(b.bx, b.by);
      g.closePath();
      g.fill();
      g.strokeStyle = "#FFFFFF";
      g.lineWidth = 3 * op;
      g.beginPath();
      g.moveTo(a.tx, a.ty);
      g.lineTo(b.tx, b.ty);
      g.stroke();
    }
    g.globalAlpha = 1;
  }

  private brillo(x: number, y: number, radio: number, color: string, alfa = 1): void {
    const g = this.g;
    const grad = g.createRadialGradient(x, y, 0, x, y, Math.max(1, radio));
    grad.addColorStop(0, color);
    grad.addColorStop(1, "rgba(0,0,0,0)");
    g.globalAlpha = Math.max(0, Math.min(1, alfa));
    g.fillStyle = grad;
    g.fillRect(x - radio, y - radio, 2 * radio, 2 * radio);
    g.globalAlpha = 1;
  }

  private rayo(x0: number, y0: number, x1: number, y1: number, semilla: number, ancho: number, color: string): void {
    const g = this.g;
    const r = azar(semilla);
    g.strokeStyle = color;
    g.lineWidth = ancho;
    g.beginPath();
    g.moveTo(x0, y0);
    const largo = Math.hypot(x1 - x0, y1 - y0);
    for (let k = 1; k <= 15; k++) {
      const u = k / 15;
      const j = k === 15 ? 0 : (r() - 0.5) * largo * 0.12;
      g.lineTo(x0 + (x1 - x0) * u + j, y0 + (y1 - y0) * u + j * 0.4);
    }
    g.stroke();
  }

  /** Draws the overlay for the record at T seconds; `pr` is the painter's projection. */
  dibujar(
    ancho: number,
    alto: number,
    d: DueloCnosos,
    heroe: Mundo,
    bestia: Mundo,
    pr: Proyector,
    T: number,
    reducido: boolean,
    aspecto: number,
  ): void {
    this.medir(ancho, alto);
    const g = this.g;
    g.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    g.clearRect(0, 0, ancho, alto);
    const t = d.t;
    if (t < this.ultimoT) {
      this.espada.length = 0;
      this.hacha.length = 0;
    }
    this.ultimoT = t;
    const s = Math.min(ancho / 820, alto / 620) * Math.pow(aspecto, 0.15);
    const corre = d.modo === "lucha" && d.fin === 0;
    const h = d.h,
      b = d.b;
    g.globalCompositeOperation = "lighter";
    // trails
    if (corre && golpesHeroe(h.accion)) this.muestrear(this.espada, t, pr, heroe, J.espada, hoja.base, hoja.punta);
    const u = b.f - (b.inicio ?? 0);
    if (corre && golpesHacha.has(b.accion) && Math.abs(u) <= 15) this.muestrear(this.hacha, t, pr, bestia, M.hacha, mango.base, mango.punta);
    this.estela(this.espada, t, "#26CAFF");
    this.estela(this.hacha, t, "#FF4E0C");
    // sword tip, shield face
    const q = this.q;
    puntoEn(heroe, J.espada, 0, hoja.punta, 0, q);
    const punta = this.ver(pr, q[0]!, q[1]!, q[2]!) ? [this.p[0]!, this.p[1]!] : null;
    const parada = h.parada > 0;
    if (parada || h.accion === "tensar" || h.replica > 0 || h.accion === "trueno") {
      puntoEn(heroe, J.escudo, 0, 0, 0.06, q);
      const cara = parada && this.ver(pr, q[0]!, q[1]!, q[2]!) ? [this.p[0]!, this.p[1]!] : punta;
      if (cara) {
        const grande = parada || h.carga > 27;
        this.brillo(cara[0]!, cara[1]!, (grande ? 66 : 33) * s, "#34CCFF");
        g.strokeStyle = "#AFFDFF";
        g.lineWidth = 1.7;
        for (let k = 0; k < 3; k++) {
          g.beginPath();
          const a0 = 8 * T + 2 * k;
          g.arc(cara[0]!, cara[1]!, s * (27 + 7 * k), a0, a0 + 1.76);
          g.stroke();
        }
      }
    }
    // thunder
    if (h.accion === "trueno" && h.f >= 6 && h.f <= 43 && corre && punta) {
      const fade = suave((h.f - 5) / 16) * (1 - suave((h.f - 30) / 14));
      this.brillo(punta[0]!, punta[1]!, 141 * s, "#328EFF", fade);
      let ox = punta[0]!,
        oy = 0;
      if (h.f >= 24 && this.ver(pr, b.x, 1.53, b.z)) {
        ox = this.p[0]!;
        oy = this.p[1]!;
      }
      g.globalAlpha = fade;
      g.shadowColor = "#4EABFF";
      g.shadowBlur = 14;
      for (let k = 0; k < 4; k++) {
        const destinoX = h.f < 24 ? punta[0]! + (k - 1.5) * 90 * s : ox;
        const destinoY = h.f < 24 ? -20 : oy;
        this.rayo(punta[0]!, punta[1]!, destinoX, destinoY, t * 7 + k * 131, k === 0 ? 4 : 1.8, k === 0 ? "#FFFFFF" : "#69CDFF");
      }
      g.shadowBlur = 0;
      g.globalAlpha = 1;
    }
    // events
    for (const e of d.eventos) {
      if (!e) continue;
      const edad = t - e.t;
      if (edad < 0 || edad >= 48) continue;
      let color: string, altura: number;
      if (impactos.has(e.tipo)) {
        color = "#FF3E1E";
        altura = 1.2;
      } else if (e.tipo === "relampago") {
        color = "#55BAFF";
        altura = 1.69;
      } else if (defensas.has(e.tipo)) {
        color = "#36EAFF";
        altura = 1.2;
      } else if (suelo.has(e.tipo)) {
        color = "#FFAD37";
        altura = 0.19;
      } else if (e.n > 0) {
        color = "#FFAD37";
        altura = 1.69;
      } else continue;
      if (!this.ver(pr, e.x, altura, e.z + 0.46)) continue;
      const x = this.p[0]!,
        y = this.p[1]!;
      const amplio = suelo.has(e.tipo) || e.tipo === "relampago";
      if (edad < 22) {
        const hh = edad / 22;
        const f = Math.pow(1 - hh, 1.4);
        this.brillo(x, y, (amplio ? 149 : 87) * s, color, f);
        g.globalAlpha = f;
        g.strokeStyle = color;
        g.lineWidth = 2;
        g.beginPath();
        g.ellipse(x, y, ((amplio ? 10 + 358 * hh : 10 + 92 * hh) * s) / 2, ((10 + 83 * hh) * s) / 2, 0, 0, 2 * Math.PI);
        g.stroke();
        const r = azar(e.id * 977);
        const chispas = reducido ? 8 : 37;
        g.fillStyle = "#FFF3C8";
        for (let k = 0; k < chispas; k++) {
          const a = r() * 2 * Math.PI,
            v = (0.4 + r()) * 120 * s * hh;
          g.fillRect(x + Math.cos(a) * v, y + Math.sin(a) * v * 0.7 - 30 * s * hh * r(), 2.4 * s, 2.4 * s);
        }
        if (e.tipo === "relampago" && !reducido) {
          for (let k = 0; k < 5; k++) this.rayo(x + (k - 2) * 40 * s, -10, x + (k - 2) * 12 * s, y, e.id * 31 + k, 1.8, "#9BDCFF");
        }
        g.globalAlpha = 1;
      }
    }
    g.globalCompositeOperation = "source-over";
    // numbers
    for (const e of d.eventos) {
      if (!e || !(e.n > 0)) continue;
      const edad = t - e.t;
      if (edad < 0 || edad >= 48) continue;
      const grande = e.tipo === "critico" || e.tipo === "relampago";
      const altura = impactos.has(e.tipo) || defensas.has(e.tipo) ? 1.2 : suelo.has(e.tipo) ? 0.19 : 1.69;
      if (!this.ver(pr, e.x, altura, e.z + 0.46)) continue;
      const tam = (grande ? 45 : 31) + 11 * Math.exp(-0.24 * edad);
      g.font = `italic bold ${tam.toFixed(1)}px Georgia, serif`;
      g.textAlign = "center";
      g.globalAlpha = edad > 29 ? Math.max(0, (48 - edad) / 19) : 1;
      const x = this.p[0]! + (e.id % 2 ? 44 : -44),
        y = this.p[1]! - 71 - 1.9 * edad;
      const texto = (impactos.has(e.tipo) ? "−" : "") + e.n;
      g.lineWidth = 4;
      g.strokeStyle = "#1E0D25A8";
      g.strokeText(texto, x, y);
      g.fillStyle = impactos.has(e.tipo) ? "#FF674A" : grande ? "#FFDC86" : "#FFFFFF";
      g.fillText(texto, x, y);
    }
    g.globalAlpha = 1;
    g.globalCompositeOperation = "lighter";
    // end burst
    if (d.fin > 0 && !reducido) {
      const gana = d.vida > 0;
      const lx = gana ? b.x : h.x,
        lz = gana ? b.z : h.z;
      if (this.ver(pr, lx, 0.65, lz)) {
        const cx = this.p[0]!,
          cy = this.p[1]!;
        const D = d.fin / 80;
        const op = Math.pow(Math.sin(Math.PI * D), 0.6);
        g.fillStyle = gana ? "#FF9516" : "#53BEFF";
        g.globalAlpha = op;
        for (let k = 0; k < 90; k++) {
          const L = 0.5 + 0.5 * Math.sin(6.23 * k);
          const R = (48 + 173 * L) * s;
          const x = cx + R * Math.cos(2.398 * k + D);
          const y = cy + 0.42 * R * Math.sin(2.398 * k) - (L + 0.24) * D * 0.68 * alto;
          g.beginPath();
          g.arc(x, y, (1.9 + (k % 8)) * s, 0, 2 * Math.PI);
          g.fill();
        }
        g.globalAlpha = 1;
      }
    }
    // vignette
    if (!reducido && corre && (d.lento > 0 || d.parar > 0 || d.vida < 26)) {
      const color = d.lento > 0 ? "#32AAFF" : h.accion === "herida" || d.vida < 26 ? "#FF2916" : "#FFD689";
      const op = d.lento > 0 ? 0.61 : d.parar > 0 ? 0.035 * d.parar : 0.19 + 0.08 * Math.sin(5 * T);
      const grad = g.createRadialGradient(ancho / 2, alto / 2, 0.28 * alto, ancho / 2, alto / 2, 0.61 * Math.max(ancho, alto));
      grad.addColorStop(0, "rgba(0,0,0,0)");
      grad.addColorStop(1, color);
      g.globalAlpha = Math.min(1, op);
      g.fillStyle = grad;
      g.fillRect(0, 0, ancho, alto);
      g.globalAlpha = 1;
    }
    g.globalCompositeOperation = "source-over";
  }
}
