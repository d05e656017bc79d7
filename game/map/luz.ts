// Light primitives shared by every map drawing. They draw with the caller's
// transform, alpha and compositing and leave the context as they found it,
// apart from the fill style.

/** A new transparent off-screen canvas. */
export function lienzo(ancho: number, alto: number): HTMLCanvasElement {
  const superficie = document.createElement("canvas");
  superficie.width = ancho;
  superficie.height = alto;
  return superficie;
}

// A glow at strength f is the glow at strength 1 with every alpha times f,
// so one pre-drawn glow per colour, stretched and faded, stands for all of
// them: far cheaper per frame than a fresh gradient per call.
const LADO_HALO = 256;
const halos = new Map<string, HTMLCanvasElement>();

function haloDeColor(color: string): HTMLCanvasElement {
  let superficie = halos.get(color);
  if (!superficie) {
    superficie = lienzo(LADO_HALO, LADO_HALO);
    const g = superficie.getContext("2d")!;
    const r = LADO_HALO / 2;
    const degradado = g.createRadialGradient(r, r, 0, r, r, r);
    degradado.addColorStop(0, `rgba(${color},1)`);
    degradado.addColorStop(0.38, `rgba(${color},0.42)`);
    degradado.addColorStop(1, `rgba(${color},0)`);
    g.fillStyle = degradado;
    g.fillRect(0, 0, LADO_HALO, LADO_HALO);
    halos.set(color, superficie);
  }
  return superficie;
}

/** Radial glow; `color` is "r,g,b". */
export function halo(g: CanvasRenderingContext2D, x: number, y: number, r: number, color: string, fuerza: number): void {
  if (!(r > 0) || !(fuerza > 0)) return;
  const alfa = g.globalAlpha;
  g.globalAlpha = alfa * Math.min(1, fuerza);
  g.drawImage(haloDeColor(color), x - r, y - r, 2 * r, 2 * r);
  g.globalAlpha = alfa;
}

/** Four-pointed spark, 1.6r wide and 2r high. */
export function chispa(g: CanvasRenderingContext2D, x: number, y: number, r: number, color: string): void {
  g.fillStyle = color;
  g.beginPath();
  g.moveTo(x, y - r);
  g.lineTo(x + 0.2 * r, y - 0.19 * r);
  g.lineTo(x + 0.8 * r, y);
  g.lineTo(x + 0.2 * r, y + 0.19 * r);
  g.lineTo(x, y + r);
  g.lineTo(x - 0.2 * r, y + 0.19 * r);
  g.lineTo(x - 0.8 * r, y);
  g.lineTo(x - 0.2 * r, y - 0.19 * r);
  g.closePath();
  g.fill();
}
