// The floor's cobbles on the landscapes repeat every three cobble patches
// each way, and patch 3·b + a is the repeat's part (a, b). Laid by their place
// in the repeat, copies continue the stones around them.
import { lamina } from "../maze";
import { lienzo } from "./luz";

const PIEDRA = lamina.piedras;
const PERIODO_X = 3 * 42;
const PERIODO_Y = 3 * 39;

const hechas = new WeakMap<object, HTMLCanvasElement>();

/** One whole repeat of the cobbles, put together from the nine patches (once per landscape). */
export function repeticion(paisaje: CanvasImageSource): HTMLCanvasElement {
  const hecha = hechas.get(paisaje);
  if (hecha) return hecha;
  const c = lienzo(PERIODO_X, PERIODO_Y);
  hechas.set(paisaje, c);
  const g = c.getContext("2d")!;
  PIEDRA.forEach(([x, y], k) => g.drawImage(paisaje, x, y, 42, 39, 42 * (k % 3), 39 * Math.floor(k / 3), 42, 39));
  return c;
}

/**
 * Fills the current path of g (in landscape pixels) with the cobbles that
 * the landscape has at those very places in the repeat.
 */
export function rellenarConEmpedrado(g: CanvasRenderingContext2D, paisaje: CanvasImageSource): void {
  const patron = g.createPattern(repeticion(paisaje), "repeat");
  if (!patron) return;
  const [x0, y0] = PIEDRA[0];
  patron.setTransform(new DOMMatrix([1, 0, 0, 1, x0, y0]));
  g.fillStyle = patron;
  g.fill();
}
