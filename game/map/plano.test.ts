import { describe, expect, test } from "vitest";
import { dimensiones, mapa, nuevoPlano, type Plano } from "../maze";
import { murosDelPlano, puntosDelBorde, type Borde } from "./planoMuros";

const clave = (x: number, y: number) => `${x},${y}`;

/** Every outline is closed: each corner is left exactly as often as it is reached. */
function saldo(bordes: Borde[]): Map<string, number> {
  const cuenta = new Map<string, number>();
  for (const b of bordes) {
    cuenta.set(clave(b.x1, b.y1), (cuenta.get(clave(b.x1, b.y1)) ?? 0) + 1);
    cuenta.set(clave(b.x2, b.y2), (cuenta.get(clave(b.x2, b.y2)) ?? 0) - 1);
  }
  return new Map([...cuenta].filter(([, n]) => n !== 0));
}

function muroFueraDelCentro(plano: Plano, cx: number, cy: number): number {
  let n = 0;
  plano.forEach((fila, j) => {
    for (let i = 0; i < fila.length; i++) if (fila[i] === "#" && (Math.abs(i - cx) > 2 || Math.abs(j - cy) > 2)) n++;
  });
  return n;
}

describe("murosDelPlano on the classic board", () => {
  const t = dimensiones(9, 15);
  const { bloques, bordes } = murosDelPlano(mapa, t);

  test("one block per wall outside the central chamber; pillars 36 × 30", () => {
    expect(bloques.length).toBe(muroFueraDelCentro(mapa, 15, 9));
    // the top-left pillar, the wall piece east of it and the one below it
    expect(bloques[0]).toEqual({ x: 82, y: 96, ancho: 36, alto: 30 });
    expect(bloques[1]).toEqual({ x: 118, y: 96, ancho: 62, alto: 30 });
    expect(bloques[31]).toEqual({ x: 82, y: 126, ancho: 36, alto: 53 });
    const pilares = bloques.filter((b) => b.ancho === 36 && b.alto === 30);
    // every pillar but the four of the central chamber
    expect(pilares.length).toBe(10 * 16 - 4);
  });

  test("the outlines are closed and joined walls share one outline", () => {
    expect(saldo(bordes)).toEqual(new Map());
    // no edge runs between two touching wall pieces: the outer wall's top is unbroken edges end to end
    const arriba = bordes.filter((b) => b.y1 === 96 && b.y2 === 96).sort((a, b) => a.x1 - b.x1);
    expect(arriba[0].x1).toBe(82);
    expect(arriba[arriba.length - 1].x2).toBe(1572 + 18);
    for (let k = 1; k < arriba.length; k++) expect(arriba[k].x1).toBe(arriba[k - 1].x2);
  });

  test("the central 5 × 5 never gets a block, whatever the plan holds there", () => {
    const lleno = mapa.map((fila) => "#".repeat(fila.length));
    const { bloques: todos } = murosDelPlano(lleno, t);
    expect(todos.length).toBe(19 * 31 - 25);
    const centro = todos.filter((b) => b.x < 836 && b.x + b.ancho > 836 && b.y < 479 && b.y + b.alto > 479);
    expect(centro).toEqual([]);
  });
});

describe("murosDelPlano on other boards", () => {
  test.each([
    [5, 5],
    [13, 21],
    [30, 50],
  ])("%i × %i: cells of 49·s × 41·s, closed outlines; the board defaults from the plan", (filas, columnas) => {
    const t = dimensiones(filas, columnas);
    const plano = nuevoPlano(t, 77);
    const muros = murosDelPlano(plano, t);
    expect(muros.bloques.length).toBe(muroFueraDelCentro(plano, t.cx, t.cy));
    for (const b of muros.bloques) {
      expect(b.ancho).toBeCloseTo(49 * t.s, 9);
      expect(b.alto).toBeCloseTo(41 * t.s, 9);
    }
    const primero = muros.bloques[0];
    expect(primero.x).toBeCloseTo(t.x(0) - 24.5 * t.s, 9);
    expect(primero.y).toBeCloseTo(t.y(0) - 20.5 * t.s, 9);
    expect(saldo(muros.bordes)).toEqual(new Map());
    expect(murosDelPlano(plano)).toEqual(muros);
  });
});

describe("dots along an edge", () => {
  test("evenly spaced from the start, the end left to the next edge; a short edge still gets one", () => {
    expect(puntosDelBorde({ x1: 0, y1: 0, x2: 33, y2: 0 }, 11)).toEqual([
      { x: 0, y: 0 },
      { x: 11, y: 0 },
      { x: 22, y: 0 },
    ]);
    expect(puntosDelBorde({ x1: 5, y1: 5, x2: 5, y2: 8 }, 11)).toEqual([{ x: 5, y: 5 }]);
    // 16.5 / 11 = 1.5 rounds up to two dots
    expect(puntosDelBorde({ x1: 0, y1: 0, x2: 0, y2: 16.5 }, 11).length).toBe(2);
  });
});
