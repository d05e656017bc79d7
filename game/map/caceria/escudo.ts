// The round shield: bronze rim, blue enamel and an ivory lambda. The far look
// is the pale, simplified one for a shield the hero cannot see.
import { escalaViajero, type Posicion } from "../heroe";

function disco(g: CanvasRenderingContext2D, r: number, relleno: string | CanvasGradient): void {
  g.fillStyle = relleno;
  g.beginPath();
  g.arc(0, 0, r, 0, 2 * Math.PI);
  g.fill();
}

function degradado(g: CanvasRenderingContext2D, x0: number, y0: number, x1: number, y1: number, paradas: [number, string][]): CanvasGradient {
  const d = g.createLinearGradient(x0, y0, x1, y1);
  for (const [t, color] of paradas) d.addColorStop(t, color);
  return d;
}

function trazarEscudo(g: CanvasRenderingContext2D, lejano: boolean): void {
  g.save();
  disco(g, 22, "#09152e");
  if (lejano) {
    disco(g, 20, "#92f6ff");
    disco(g, 16, "#16426d");
  } else {
    disco(
      g,
      20,
      degradado(g, -7, -20, 7, 20, [
        [0, "#fff4ad"],
        [0.35, "#e9af4d"],
        [0.62, "#a3571d"],
        [1, "#ffd576"],
      ]),
    );
    g.fillStyle = "#855325";
    for (let k = 0; k < 12; k++) {
      g.fillRect(-1, -19, 2, 2);
      g.rotate(Math.PI / 6);
    }
    disco(g, 16, "#112137");
    disco(
      g,
      14.5,
      degradado(g, -7, -15, 7, 14, [
        [0, "#63faff"],
        [0.48, "#148dc3"],
        [1, "#15366d"],
      ]),
    );
  }
  g.lineJoin = "bevel";
  g.beginPath();
  g.moveTo(-9, 8);
  g.lineTo(0, -10);
  g.lineTo(9, 8);
  g.lineWidth = 6;
  g.strokeStyle = "#0b3453";
  g.stroke();
  g.lineWidth = 4;
  g.strokeStyle = lejano ? "#a3faff" : "#fff5bc";
  g.stroke();
  g.restore();
}

/** The small shield beside a hero drawn at p, on the side away from his facing, bobbing with t. */
export function insignia(g: CanvasRenderingContext2D, p: Posicion, t: number, signo: number, mini: boolean, s: number): void {
  const tam = escalaViajero(mini) * s;
  g.save();
  g.translate(p.x - signo * 8 * tam, p.y - (8 + Math.sin(2.8 * t) * 0.3) * tam);
  g.scale(0.32 * tam, 0.34 * tam);
  escudo(g, false);
  g.restore();
}

const estampas = new Map<string, { superficie: HTMLCanvasElement; centro: number }>();
const MAXIMO_ESTAMPAS = 16;

// The shield painted once per look and scale; a board draws its shields at
// two or three scales, so a frame only copies them.
function estampa(lejano: boolean, sx: number, sy: number): { superficie: HTMLCanvasElement; centro: number } | null {
  const clave = `${lejano}/${sx}/${sy}`;
  const guardada = estampas.get(clave);
  if (guardada) return guardada;
  if (typeof document === "undefined") return null;
  const centro = Math.ceil(22 * Math.max(sx, sy)) + 2;
  const superficie = document.createElement("canvas");
  superficie.width = superficie.height = 2 * centro;
  const g = superficie.getContext("2d");
  if (!g) return null;
  g.setTransform(sx, 0, 0, sy, centro, centro);
  trazarEscudo(g, lejano);
  if (estampas.size >= MAXIMO_ESTAMPAS) estampas.delete(estampas.keys().next().value!);
  const nueva = { superficie, centro };
  estampas.set(clave, nueva);
  return nueva;
}

/** A shield of radius 22 centred on the origin; leaves the context as it found it. */
export function escudo(g: CanvasRenderingContext2D, lejano: boolean): void {
  const m = g.getTransform();
  const e = m.b === 0 && m.c === 0 && m.a > 0 && m.d > 0 && m.a < 40 && m.d < 40 ? estampa(lejano, m.a, m.d) : null;
  if (!e) {
    trazarEscudo(g, lejano);
    return;
  }
  g.save();
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.drawImage(e.superficie, Math.round(m.e) - e.centro, Math.round(m.f) - e.centro);
  g.restore();
}
