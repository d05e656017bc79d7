// Placing one to ten altars: chosen corners first, then the cells farthest from everything fixed.
import type { Plano } from "./clasico";
import { altaresEsquina, type Tablero } from "./geometria";

/** Corners kept for each count below five (indices into bottom left, top left, top right, bottom right). */
const ESQUINAS_POR_CANTIDAD: Readonly<Record<number, readonly number[]>> = {
  1: [2],
  2: [0, 2],
  3: [0, 1, 2],
};

/** Replaces `t.altares` in place; the order matters (lit altars travel as a bit mask by index). */
export function repartirAltares(t: Tablero, plano: Plano, cantidad: number): void {
  const esquinas = altaresEsquina(t);
  if (cantidad === 4) {
    t.altares = esquinas;
    return;
  }
  const elegidas = ESQUINAS_POR_CANTIDAD[cantidad] ?? [0, 1, 2, 3];
  const seleccion = elegidas.map((k) => esquinas[k]);
  const fijos = [...seleccion, t.centro, t.salida].map((id) => ({ i: id % t.ancho, j: Math.floor(id / t.ancho) }));
  while (seleccion.length < cantidad) {
    let mejor = -1;
    let lejania = 0;
    for (let j = 1; j < t.alto; j += 2) {
      for (let i = 1; i < t.ancho; i += 2) {
        if (plano[j]?.[i] !== ".") continue;
        let cercania = Infinity;
        for (const f of fijos) cercania = Math.min(cercania, (i - f.i) ** 2 + (j - f.j) ** 2);
        if (cercania > lejania) {
          lejania = cercania;
          mejor = j * t.ancho + i;
        }
      }
    }
    // every cell already holds something fixed: stop rather than place two altars on one cell
    if (mejor < 0) break;
    seleccion.push(mejor);
    fijos.push({ i: mejor % t.ancho, j: Math.floor(mejor / t.ancho) });
  }
  t.altares = seleccion;
}
