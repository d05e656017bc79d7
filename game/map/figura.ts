// The pixel figure of a hero, built from its pieces and drawn as unit
// rectangles snapped to whole canvas pixels, so it stays crisp at any scale.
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

/**
 * Draws the figure at the context's origin in figure units. The lift and
 * step translations are left on the context, so callers draw it inside a
 * saved state.
 */
export function figura(g: CanvasRenderingContext2D, paso: number, sube: number, heroe: string = "viajero"): void {
  const tramos = tramosDeFigura(paso, sube, heroe);
  const m = g.getTransform();
  if (m.b === 0 && m.c === 0) {
    // Axis-aligned: snap every run to whole canvas pixels; neighbouring runs
    // share their rounded edges, so no seams and no smoothing appear.
    g.setTransform(1, 0, 0, 1, 0, 0);
    let ultimo = "";
    for (const t of tramos) {
      const x0 = Math.round(m.e + m.a * t.x);
      const x1 = Math.round(m.e + m.a * (t.x + t.ancho));
      const y0 = Math.round(m.f + m.d * t.y);
      const y1 = Math.round(m.f + m.d * (t.y + 1));
      if (t.color !== ultimo) {
        g.fillStyle = t.color;
        ultimo = t.color;
      }
      g.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
    }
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
