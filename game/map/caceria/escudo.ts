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

/** A shield of radius 22 centred on the origin; leaves the context as it found it. */
export function escudo(g: CanvasRenderingContext2D, lejano: boolean): void {
  g.save();
  disco(g, 22, "#09152e");
  if (lejano) {
    disco(g, 20, "#92f6ff");
    disco(g, 16, "#16426d");
  } else {
    disco(g, 20, degradado(g, -7, -20, 7, 20, [[0, "#fff4ad"], [0.35, "#e9af4d"], [0.62, "#a3571d"], [1, "#ffd576"]]));
    g.fillStyle = "#855325";
    for (let k = 0; k < 12; k++) {
      g.fillRect(-1, -19, 2, 2);
      g.rotate(Math.PI / 6);
    }
    disco(g, 16, "#112137");
    disco(g, 14.5, degradado(g, -7, -15, 7, 14, [[0, "#63faff"], [0.48, "#148dc3"], [1, "#15366d"]]));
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
