// Where the wall pieces of other boards are cut from the classic landscape.
// Each piece is cut along the landscape's own joints (a pillar's cap, the
// lintel between two pillars, a column's shaft) and at one height for all of
// them, so that pieces side by side meet where the classic walls meet too.
import { columnaX, filasY, lamina, mapa, type Rectangulo } from "../maze";

// On the landscape a wall row's top is 30 pixels high and its south face 14.
export const ALTO_TOPE = 30;
export const ALTO_CARA = 14;

export interface PiezaDeMuro extends Rectangulo {
  // what stands beside it on the classic board: a cap shows a rim where nothing does
  arriba: boolean;
  izquierda: boolean;
  derecha: boolean;
}

function masCercano(valor: number, lista: readonly number[]): number {
  let k = 0;
  for (let n = 1; n < lista.length; n++) if (Math.abs(lista[n] - valor) < Math.abs(lista[k] - valor)) k = n;
  return k;
}

const columnas = Array.from({ length: mapa[0].length }, (_, i) => columnaX(i));
const muro = (i: number, j: number) => mapa[j]?.[i] === "#";

/** The pillar cap or lintel of the classic wall row under a listed wall top. */
function piezaDeHilera(x: number, y: number): PiezaDeMuro {
  const i = masCercano(x + 22.5, columnas);
  const j = masCercano(y + 29, filasY);
  const pilar = i % 2 === 0;
  const x0 = pilar ? (i > 0 ? columnaX(i - 1) + 27 : columnaX(i) - 21) : columnaX(i) - 26;
  const x1 = pilar ? (i < columnas.length - 1 ? columnaX(i + 1) - 26 : columnaX(i) + 21) : columnaX(i) + 27;
  return {
    x: x0,
    y: filasY[j] - 29,
    ancho: x1 - x0,
    alto: ALTO_TOPE + ALTO_CARA,
    arriba: muro(i, j - 1),
    izquierda: muro(i - 1, j),
    derecha: muro(i + 1, j),
  };
}

const hileras = lamina.dinteles.map(([x, y]) => piezaDeHilera(x, y));
/** Pillar caps, for the cells where a board's pillars stand. */
export const PILARES: readonly PiezaDeMuro[] = hileras.filter((p) => masCercano(p.x + p.ancho / 2, columnas) % 2 === 0);
/** Lintels, for the cells between two pillars. */
export const DINTELES: readonly PiezaDeMuro[] = hileras.filter((p) => masCercano(p.x + p.ancho / 2, columnas) % 2 === 1);

/** The shaft of each listed column, from the cap above it to the cap below. */
export const FUSTES: readonly Rectangulo[] = lamina.columnas.map(([x, y]) => {
  const i = masCercano(x + 21, columnas);
  const j = masCercano(y + 20, filasY);
  const y0 = filasY[j - 1] + 1;
  return { x: columnaX(i) - 21, y: y0, ancho: 42, alto: filasY[j + 1] - 29 - y0 };
});

/**
 * The cap whose surroundings are most like the cell's, then by the draw:
 * a rim is drawn where the classic cap had nothing beside it.
 */
export function elegirPilar(arriba: boolean, izquierda: boolean, derecha: boolean, sorteo: number): PiezaDeMuro {
  const parecido = (p: PiezaDeMuro) => Number(p.arriba === arriba) + Number(p.izquierda === izquierda) + Number(p.derecha === derecha);
  const mejor = Math.max(...PILARES.map(parecido));
  const candidatos = PILARES.filter((p) => parecido(p) === mejor);
  return candidatos[Math.floor(sorteo * candidatos.length)];
}
