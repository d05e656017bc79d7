// The pixel figure of a hero, built from its pieces and drawn as unit
// rectangles snapped to whole canvas pixels, so it stays crisp at any scale.
import { lienzo } from "./luz";
import { botaDerecha, botaIzquierda, bufanda, capa, colores, farol, heleno, mano, manto, sandalia } from "./piezas";

export type Heroe = "viajero" | "griego";

/** One horizontal run of equal colour, in figure units. */
export interface Tramo {
  color: string;
  x: number;
  y: number;
  ancho: number;
}

function tramosDePieza(filas: readonly string[], x0: number, y0: number): Tramo[] {
  const porColor = new Map<string, Tramo[]>();
  filas.forEach((fila, j) => {
    let i = 0;
    while (i < fila.length) {
      const color = colores[fila[i]];
      if (!color) {
        i++;
        continue;
      }
      let fin = i + 1;
      while (fin < fila.length && colores[fila[fin]] === color) fin++;
      const lista = porColor.get(color) ?? [];
      lista.push({ color, x: x0 + i, y: y0 + j, ancho: fin - i });
      porColor.set(color, lista);
      i = fin;
    }
  });
  // Pixels of one piece never overlap, so grouping by colour keeps the picture.
  return [...porColor.values()].flat();
}

const tramosCache = new Map<string, Tramo[]>();

/**
 * The runs of the whole figure in drawing order, with the lift and the step
 * already applied: feet, then the lifted body and hand, then the lantern,
 * which also bobs with the step.
 */
export function tramosDeFigura(paso: number, sube: number, heroe: string = "viajero"): Tramo[] {
  const clave = `${paso}/${sube}/${heroe}`;
  const guardados = tramosCache.get(clave);
  if (guardados) return guardados;
  const griego = heroe === "griego";
  const cuerpo = [
    ...(griego ? tramosDePieza(manto, -15, -10 - paso) : tramosDePieza(bufanda, -15, -14 - paso)),
    ...(griego ? tramosDePieza(heleno, -10, -30) : tramosDePieza(capa, -10, -29)),
    ...tramosDePieza(mano, 6, -12),
  ];
  const tramos = [
    ...tramosDePieza(griego ? sandalia : botaIzquierda, -7, -5 - paso),
    ...tramosDePieza(griego ? sandalia : botaDerecha, 1, -5 + paso),
    ...cuerpo.map((t) => ({ ...t, y: t.y - sube })),
    ...tramosDePieza(farol, 10, -14).map((t) => ({ ...t, y: t.y - sube - paso })),
  ];
  tramosCache.set(clave, tramos);
  return tramos;
}

// Fills the runs scaled by (sx, sy) about the canvas point (ox, oy), each
// edge rounded to a whole pixel; neighbouring runs share their rounded edges,
// so no seams and no smoothing appear.
function rellenarNitido(g: CanvasRenderingContext2D, tramos: readonly Tramo[], sx: number, sy: number, ox: number, oy: number): void {
  let ultimo = "";
  for (const t of tramos) {
    const x0 = Math.round(ox + sx * t.x);
    const x1 = Math.round(ox + sx * (t.x + t.ancho));
    const y0 = Math.round(oy + sy * t.y);
    const y1 = Math.round(oy + sy * (t.y + 1));
    if (t.color !== ultimo) {
      g.fillStyle = t.color;
      ultimo = t.color;
    }
    g.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
  }
}

/**
 * Draws the figure at the context's origin in figure units. The lift and
 * step translations are left on the context, so callers draw it inside a
 * saved state.
 */
export function figura(g: CanvasRenderingContext2D, paso: number, sube: number, heroe: string = "viajero"): void {
  const tramos = tramosDeFigura(paso, sube, heroe);
  const m = g.getTransform();
  if (m.b === 0 && m.c === 0) {
    g.setTransform(1, 0, 0, 1, 0, 0);
    rellenarNitido(g, tramos, m.a, m.d, m.e, m.f);
    g.setTransform(m);
  } else {
    for (const t of tramos) {
      g.fillStyle = t.color;
      g.fillRect(t.x, t.y, t.ancho, 1);
    }
  }
  g.translate(0, -sube);
  g.translate(0, -paso);
}

interface Estampa {
  superficie: HTMLCanvasElement;
  /** canvas position of the figure's origin inside the stamp */
  x: number;
  y: number;
}

const MAXIMO_ESTAMPAS = 48;
const estampas = new Map<string, Estampa>();

function estampa(paso: number, sube: number, heroe: string, sx: number, sy: number): Estampa {
  const clave = `${paso}/${sube}/${heroe}/${sx}/${sy}`;
  const guardada = estampas.get(clave);
  if (guardada) return guardada;
  const tramos = tramosDeFigura(paso, sube, heroe);
  const xs = tramos.flatMap((t) => [sx * t.x, sx * (t.x + t.ancho)]);
  const ys = tramos.flatMap((t) => [sy * t.y, sy * (t.y + 1)]);
  const x = Math.ceil(-Math.min(...xs)) + 1;
  const y = Math.ceil(-Math.min(...ys)) + 1;
  const superficie = lienzo(x + Math.ceil(Math.max(...xs)) + 2, y + Math.ceil(Math.max(...ys)) + 2);
  rellenarNitido(superficie.getContext("2d")!, tramos, sx, sy, x, y);
  if (estampas.size >= MAXIMO_ESTAMPAS) estampas.delete(estampas.keys().next().value!);
  const nueva = { superficie, x, y };
  estampas.set(clave, nueva);
  return nueva;
}

/**
 * The figure with its origin at the whole canvas pixel (x, y), scaled by
 * (sx, sy): the same pixels as `figura`, stamped from a cached copy when the
 * context is not transformed.
 */
export function figuraEn(g: CanvasRenderingContext2D, x: number, y: number, sx: number, sy: number, paso: number, sube: number, heroe: string): void {
  const m = g.getTransform();
  if (!m.isIdentity) {
    g.save();
    g.translate(x, y);
    g.scale(sx, sy);
    figura(g, paso, sube, heroe);
    g.restore();
    return;
  }
  const e = estampa(paso, sube, heroe, sx, sy);
  g.drawImage(e.superficie, x - e.x, y - e.y);
}
