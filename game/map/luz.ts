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

function degradadoDeHalo(g: CanvasRenderingContext2D, x: number, y: number, r: number, color: string, fuerza: number): CanvasGradient {
  const degradado = g.createRadialGradient(x, y, 0, x, y, r);
  degradado.addColorStop(0, `rgba(${color},${fuerza})`);
  degradado.addColorStop(0.38, `rgba(${color},${0.42 * fuerza})`);
  degradado.addColorStop(1, `rgba(${color},0)`);
  return degradado;
}

// A glow at strength f is the glow at strength 1 with every alpha times f.
// Glows are stamped from pre-drawn copies of whole-pixel radius at whole
// pixels: an unscaled copy is several times cheaper than filling a gradient
// or stretching a picture, and half a pixel is invisible in a soft glow.
const MAXIMO_HALOS = 160;
const halos = new Map<string, HTMLCanvasElement>();

function estampaDeHalo(color: string, radio: number): HTMLCanvasElement {
  const clave = `${color}/${radio}`;
  let superficie = halos.get(clave);
  if (!superficie) {
    superficie = lienzo(2 * radio, 2 * radio);
    const g = superficie.getContext("2d")!;
    g.fillStyle = degradadoDeHalo(g, radio, radio, radio, color, 1);
    g.fillRect(0, 0, 2 * radio, 2 * radio);
    if (halos.size >= MAXIMO_HALOS) halos.delete(halos.keys().next().value!);
    halos.set(clave, superficie);
  }
  return superficie;
}

/** Radial glow; `color` is "r,g,b". */
export function halo(g: CanvasRenderingContext2D, x: number, y: number, r: number, color: string, fuerza: number): void {
  if (!(r > 0) || !(fuerza > 0)) return;
  const m = g.getTransform();
  const radio = Math.round(r * Math.abs(m.a));
  if (m.b !== 0 || m.c !== 0 || Math.abs(m.a) !== Math.abs(m.d) || radio < 1 || fuerza > 1) {
    g.fillStyle = degradadoDeHalo(g, x, y, r, color, fuerza);
    g.fillRect(x - r, y - r, 2 * r, 2 * r);
    return;
  }
  const alfa = g.globalAlpha;
  g.globalAlpha = alfa * fuerza;
  const estampa = estampaDeHalo(color, radio);
  const px = Math.round(m.a * x + m.e) - radio;
  const py = Math.round(m.d * y + m.f) - radio;
  if (m.a === 1 && m.d === 1) {
    // only translated: no need to touch the transform
    g.drawImage(estampa, px - m.e, py - m.f);
  } else {
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.drawImage(estampa, px, py);
    g.setTransform(m);
  }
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
