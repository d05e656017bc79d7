import { describe, expect, test } from "vitest";
import { avanceDelPaso, cajaEtiqueta, corrimiento, type Caja } from "./amontonar";

describe("heroes crowding one point", () => {
  const escala = 0.5;
  test.each([
    ["the first on a point stays on it", 0, false, 0],
    ["the second is shifted left", 1, false, -43],
    ["the third right", 2, false, 43],
    ["the fourth further right", 3, false, 86],
    ["one near the own hero is shifted left", 0, true, -43],
    ["the next one on his point goes right", 1, true, 43],
    ["and the one after that further right", 2, true, 86],
  ])("%s", (_, repetido, cerca, veces) => {
    expect(corrimiento(repetido, cerca, 800, escala)).toBeCloseTo(veces * escala);
  });

  test("beyond x = 1494 the shifts are mirrored so nobody leaves the map", () => {
    expect(corrimiento(1, false, 1494, 1)).toBe(-43);
    expect(corrimiento(1, false, 1495, 1)).toBe(43);
    expect(corrimiento(3, false, 1600, 1)).toBe(-86);
    expect(corrimiento(0, false, 1600, 1)).toBe(0);
  });
});

function solapan(a: Caja, b: Caja): boolean {
  return Math.abs(a.x - b.x) < (a.ancho + b.ancho) / 2 && Math.abs(a.y - b.y) < (a.alto + b.alto) / 2;
}

describe("name labels", () => {
  test("a label sits above the figure, its box as wide as the text plus 18", () => {
    const c = cajaEtiqueta(800, 500, 40, false, 1, []);
    expect(c).toEqual({ x: 800, y: 500 - 65 - 12, ancho: 58, alto: 24 });
    const chica = cajaEtiqueta(800, 500, 40, true, 1, []);
    expect(chica).toEqual({ x: 800, y: 500 - 82 - 15.5, ancho: 58, alto: 31 });
  });

  test("a long name is cut to 132 px, 170 px in the small window", () => {
    expect(cajaEtiqueta(800, 500, 400, false, 1, []).ancho).toBe(132);
    expect(cajaEtiqueta(800, 500, 400, true, 1, []).ancho).toBe(170);
  });

  test("labels of heroes on one point stack upwards without overlapping", () => {
    const ocupados: Caja[] = [];
    for (let i = 0; i < 4; i++) ocupados.push(cajaEtiqueta(800, 500, 60, false, 1, ocupados));
    for (let i = 0; i < 4; i++) for (let k = i + 1; k < 4; k++) expect(solapan(ocupados[i], ocupados[k])).toBe(false);
    expect(ocupados.map((c) => c.y)).toEqual([...ocupados.map((c) => c.y)].sort((a, b) => b - a));
  });

  test("near the top of the map labels go below the figures and stack downwards", () => {
    const ocupados: Caja[] = [];
    for (let i = 0; i < 3; i++) ocupados.push(cajaEtiqueta(800, 120, 60, false, 1, ocupados));
    expect(ocupados[0].y).toBe(120 + 24 + 12);
    expect(ocupados[1].y).toBeGreaterThan(ocupados[0].y);
    expect(ocupados[2].y).toBeGreaterThan(ocupados[1].y);
    for (let i = 0; i < 2; i++) expect(solapan(ocupados[i], ocupados[i + 1])).toBe(false);
  });

  test("a label never covers the centre of a shield kept free for Zeus", () => {
    const escala = 0.6;
    const escudo = { x: 800, y: 440 - 18 * escala, ancho: 44 * escala, alto: 44 * escala };
    // the hero stands just below the shield, so his label would land on it
    const c = cajaEtiqueta(800, 440 + 40, 60, false, escala, [escudo]);
    expect(solapan(c, { x: escudo.x, y: 440, ancho: 1, alto: 1 })).toBe(false);
    expect(solapan(c, escudo)).toBe(false);
  });

  test("a label at the map's edges stays inside it", () => {
    expect(cajaEtiqueta(2, 500, 100, false, 1, []).x).toBe(118 / 2 + 4);
    expect(cajaEtiqueta(1670, 500, 100, false, 1, []).x).toBe(1672 - 118 / 2 - 4);
  });
});

test("a step animation interpolates over its length, 165 ms when unset, clamped", () => {
  expect(avanceDelPaso(1040, 1000, 80)).toBe(0.5);
  expect(avanceDelPaso(1165, 1000, 0)).toBe(1);
  expect(avanceDelPaso(5000, 1000, 165)).toBe(1);
  expect(avanceDelPaso(900, 1000, 165)).toBe(0);
});
