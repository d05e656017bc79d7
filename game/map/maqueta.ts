// The temple model: cut-outs of the temple painted in the Olympus landscape,
// all in one 220 × 202 frame whose point (110, 128) stands on the centre.
import { lamina } from "../maze";
import { lienzo } from "./luz";

export const ANCHO_MAQUETA = lamina.templo.ancho;
export const ALTO_MAQUETA = lamina.templo.alto;
/** Where the painted temple's frame starts in the Olympus landscape. */
const ORIGEN = lamina.templo;

export interface Maqueta {
  suelo: HTMLCanvasElement;
  /** outer pair, middle pair, inner pair */
  columnas: HTMLCanvasElement[];
  cristal: HTMLCanvasElement;
  dintel: HTMLCanvasElement;
  tejado: HTMLCanvasElement;
  fondo: HTMLCanvasElement;
}

/** Centre x of each column cut-out, in piece order. */
export const centrosColumnas: readonly number[] = [25, 196, 48, 173, 78, 143];

const ESCALERA = "M13 167H207L209 177H187V180L165 184H142V190H136V196H84V190H78V184H57L33 180V177H11Z";
const CRISTAL = "M110 102L123 122L119 135L130 140V154L119 162H101L91 155V140L101 135L97 122Z";
const DINTEL = "M16 79H204V95.8H16Z";
const TEJADO = "M5 47L16 60L30 47L59 34L84 29L94 23L110 2L126 24L158 34L186 45L201 61L214 46L212 67L210 80H10L8 68Z";
const FONDO = "M17 95H203V166H17Z";

function columna(x: number): string {
  return `M${x - 9} 95 h18 v7 l-3 5 v49 l4 6 v5 h-20 v-5 l4-6 V107 l-3-5Z`;
}

/** The Olympus landscape of the page, once it can be drawn. */
function olimpoDeLaPagina(): CanvasImageSource | null {
  const elemento = typeof document === "undefined" ? null : document.getElementById("olimpo");
  if (elemento instanceof HTMLImageElement) return elemento.complete && elemento.naturalWidth > 0 ? elemento : null;
  if (elemento instanceof HTMLCanvasElement) return elemento;
  return null;
}

function recorte(olimpo: CanvasImageSource | null, trazo: string): HTMLCanvasElement {
  const superficie = lienzo(ANCHO_MAQUETA, ALTO_MAQUETA);
  const g = superficie.getContext("2d");
  if (!g || !olimpo) return superficie;
  g.clip(new Path2D(trazo));
  g.drawImage(olimpo, ORIGEN.x, ORIGEN.y, ANCHO_MAQUETA, ALTO_MAQUETA, 0, 0, ANCHO_MAQUETA, ALTO_MAQUETA);
  return superficie;
}

/** The platform: tiles that widen toward the viewer, with the stairs over them. */
function suelo(escalera: HTMLCanvasElement): HTMLCanvasElement {
  const superficie = lienzo(ANCHO_MAQUETA, ALTO_MAQUETA);
  const g = superficie.getContext("2d");
  if (!g) return superficie;
  g.fillStyle = "#604733";
  g.fill(new Path2D("M28 132H192L209 167H11Z"));
  const degradado = g.createLinearGradient(0, 131, 0, 168);
  degradado.addColorStop(0, "#a57a55");
  degradado.addColorStop(0.42, "#ddbd99");
  degradado.addColorStop(1, "#fff3d1");
  g.fillStyle = degradado;
  for (let j = 0; j < 3; j++) {
    const y = 133 + 11 * j;
    for (let i = 0; i < 8; i++) {
      const x = (a: number, b: number) => 110 + (i + a - 4) * (20.4 + 1.42 * (j + b));
      g.beginPath();
      g.moveTo(x(0, 0), y);
      g.lineTo(x(1, 0) - 0.7, y);
      g.lineTo(x(1, 1) - 0.7, y + 10.6);
      g.lineTo(x(0, 1), y + 10.6);
      g.closePath();
      g.fill();
    }
  }
  g.drawImage(escalera, 0, 0);
  return superficie;
}

/** Always cut from the Olympus landscape, whatever the theme; blank cut-outs until it is decoded. */
export function maqueta(olimpo: CanvasImageSource | null = olimpoDeLaPagina()): Maqueta {
  return {
    suelo: suelo(recorte(olimpo, ESCALERA)),
    columnas: centrosColumnas.map((x) => recorte(olimpo, columna(x))),
    cristal: recorte(olimpo, CRISTAL),
    dintel: recorte(olimpo, DINTEL),
    tejado: recorte(olimpo, TEJADO),
    fondo: recorte(olimpo, FONDO),
  };
}
