// The stone terrace with its golden medallion over the centre pond, the
// last thing painted into every background picture.
import { lamina, type Tablero } from "../maze";

interface Colores {
  piedra: string;
  borde: string;
  oro: string;
}

function coloresDe(tema: string): Colores {
  return tema === "hades" ? { piedra: "#4c2540", borde: "#a45733", oro: "#ffb66b" } : { piedra: "#223955", borde: "#657a90", oro: "#e1ba76" };
}

// An octagon that leaves the four bridges free.
const CONTORNO = "M-112 -57 Q-92 -91 -52 -99 L-23 -117 L23 -117 L52 -99 Q92 -91 112 -57 L112 54 Q108 79 67 86 H-67 Q-108 79 -112 54Z";
const PUNTA = "M0 -111 L5 -98 L0 -87 L-5 -98Z";
/** Paving material: five of the cobble patches, which the landscapes keep evenly lit and bare. */
const LOSAS: readonly (readonly [number, number])[] = lamina.piedras.slice(0, 5);

function circulo(g: CanvasRenderingContext2D, r: number, color: string, ancho: number): void {
  g.beginPath();
  g.arc(0, 0, r, 0, 2 * Math.PI);
  g.strokeStyle = color;
  g.lineWidth = ancho;
  g.stroke();
}

function empedrar(g: CanvasRenderingContext2D, c: Colores, paisaje: CanvasImageSource | null): void {
  g.fillStyle = "rgba(2,10,26,.42)";
  g.fillRect(-111, -118, 222, 210);
  for (let j = -5; j <= 4; j++) {
    for (let i = -3; i <= 2; i++) {
      const x = 44 * i + (Math.abs(j) % 2 === 1 ? 22 : 0);
      const y = 24 * j;
      if (paisaje) {
        const [sx, sy] = LOSAS[(68 + i + 3 * j) % 5];
        g.globalAlpha = 0.67;
        g.drawImage(paisaje, sx, sy, 42, 39, x + 1, y + 1, 43, 23);
      }
      g.globalAlpha = 0.32;
      g.fillStyle = c.piedra;
      g.fillRect(x + 1, y + 1, 43, 23);
      g.globalAlpha = 0.3;
      g.fillStyle = c.borde;
      g.fillRect(x + 1, y, 42, 1);
    }
  }
  g.globalAlpha = 1;
  const sombra = g.createRadialGradient(0, 10, 12, 0, 0, 123);
  sombra.addColorStop(0, "#03071d93");
  sombra.addColorStop(0.7, "#03071db0");
  sombra.addColorStop(0.86, "#03071d33");
  sombra.addColorStop(1, "#03071d8f");
  g.fillStyle = sombra;
  g.fillRect(-122, -125, 244, 216);
}

function medallon(g: CanvasRenderingContext2D, c: Colores): void {
  g.translate(0, 8);
  g.scale(1, 0.77);
  for (const [r, color, ancho] of [
    [98, "#070f25", 16],
    [98, c.borde, 12],
    [98, c.piedra, 10],
    [104, c.oro, 1.5],
    [92, c.oro, 1.5],
    [86, c.borde, 2],
    [83, c.oro, 0.5],
  ] as const) {
    circulo(g, r, color, ancho);
  }
  g.save();
  g.shadowColor = c.oro;
  g.shadowBlur = 6;
  const punta = new Path2D(PUNTA);
  for (let k = 0; k < 8; k++) {
    g.rotate(Math.PI / 4);
    g.fillStyle = "#ffd77e";
    g.fill(punta);
    g.fillStyle = "#fff8d4";
    g.fillRect(-1, -106, 2, 13);
  }
  g.restore();
  g.save();
  for (let k = 0; k < 24; k++) {
    g.rotate(Math.PI / 12);
    g.fillStyle = k % 6 === 0 ? c.oro : c.borde;
    g.fillRect(-9, -98 - 2, 18, 3);
    g.fillStyle = c.oro;
    g.fillRect(-2, -98 - 3, 4, 6);
  }
  g.restore();
  circulo(g, 46, c.oro, 1);
  circulo(g, 34, c.borde, 2);
  g.save();
  g.lineWidth = 1;
  g.strokeStyle = c.oro;
  for (let i = 0; i < 8; i++) {
    g.rotate(Math.PI / 4);
    const largo = i % 2 === 1;
    g.beginPath();
    g.moveTo(-8, -23);
    g.lineTo(0, largo ? -68 : -56);
    g.lineTo(8, -23);
    g.closePath();
    g.fillStyle = largo ? c.borde : c.piedra;
    g.fill();
    g.stroke();
  }
  g.restore();
}

/**
 * Paints the terrace over the centre pond. `paisaje` is the theme's
 * landscape, the paving's material; without it the tiles are plain stone.
 */
export function plaza(
  g: CanvasRenderingContext2D,
  t: Pick<Tablero, "original" | "s" | "x" | "y" | "cx" | "cy">,
  tema: string,
  paisaje: CanvasImageSource | null = null,
): void {
  const c = coloresDe(tema);
  g.save();
  g.translate(t.x(t.cx), t.y(t.cy));
  if (!t.original) g.scale(0.715 * t.s, 0.67 * t.s);
  g.translate(0, -12);
  const contorno = new Path2D(CONTORNO);
  g.fillStyle = c.piedra;
  g.fill(contorno);
  g.save();
  g.clip(contorno);
  empedrar(g, c, paisaje);
  g.restore();
  for (const [ancho, color] of [
    [5, "#110f21"],
    [2.8, c.borde],
    [0.9, c.oro],
  ] as const) {
    g.lineWidth = ancho;
    g.strokeStyle = color;
    g.stroke(contorno);
  }
  medallon(g, c);
  g.restore();
}
