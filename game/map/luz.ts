// Light primitives shared by every map drawing. They draw with the caller's
// transform, alpha and compositing and change only the fill style.

/** A new transparent off-screen canvas. */
export function lienzo(ancho: number, alto: number): HTMLCanvasElement {
  const superficie = document.createElement("canvas");
  superficie.width = ancho;
  superficie.height = alto;
  return superficie;
}

/** Radial glow; `color` is "r,g,b". */
export function halo(g: CanvasRenderingContext2D, x: number, y: number, r: number, color: string, fuerza: number): void {
  // A gradient with a negative radius throws; nothing to draw anyway.
  if (!(r > 0) || !(fuerza > 0)) return;
  const degradado = g.createRadialGradient(x, y, 0, x, y, r);
  degradado.addColorStop(0, `rgba(${color},${fuerza})`);
  degradado.addColorStop(0.38, `rgba(${color},${0.42 * fuerza})`);
  degradado.addColorStop(1, `rgba(${color},0)`);
  g.fillStyle = degradado;
  g.fillRect(x - r, y - r, 2 * r, 2 * r);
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
