import { describe, expect, test } from "vitest";
import { H, W } from "../maze";
import { CADA_FRANJA, franja, FRANJAS, TOPE_DE_CAJAS, unir, zonaDeLlama, zonaDelHeroe, zonasDelCuadro, type Zona } from "./zonasVivas";

const area = (z: Zona) => z.ancho * z.alto;

describe("unir", () => {
  test.each([
    [
      "apart boxes stay apart",
      [
        { x: 0, y: 0, ancho: 10, alto: 10 },
        { x: 20, y: 0, ancho: 5, alto: 5 },
      ],
      2,
    ],
    [
      "touching boxes join",
      [
        { x: 0, y: 0, ancho: 10, alto: 10 },
        { x: 10, y: 0, ancho: 5, alto: 5 },
      ],
      1,
    ],
    // the first two meet only through the third
    [
      "a chain joins through its middle",
      [
        { x: 0, y: 0, ancho: 10, alto: 10 },
        { x: 50, y: 0, ancho: 10, alto: 10 },
        { x: 5, y: 5, ancho: 50, alto: 2 },
      ],
      1,
    ],
    ["nothing", [null], 0],
  ])("%s", (_, zonas, cuantas) => {
    const hechas = unir(zonas);
    expect(hechas).toHaveLength(cuantas);
    for (const z of zonas) {
      if (!z) continue;
      const suya = hechas.find((h) => z.x >= h.x && z.y >= h.y && z.x + z.ancho <= h.x + h.ancho && z.y + z.alto <= h.y + h.alto);
      expect(suya, JSON.stringify(z)).toBeDefined();
    }
  });
});

test("the bands cover every row of the map once", () => {
  const filas = new Array<number>(H).fill(0);
  for (let k = 0; k < FRANJAS; k++) {
    const f = franja(k);
    expect(f).toMatchObject({ x: 0, ancho: W });
    for (let y = f.y; y < f.y + f.alto; y++) filas[y]!++;
  }
  expect(filas.every((n) => n === 1)).toBe(true);
  expect(franja(FRANJAS + 2)).toEqual(franja(2));
});

test("a flame at the map's edge gets a box clipped to the map", () => {
  expect(zonaDeLlama({ x: 0, y: 0 }, 1)).toEqual({ x: 0, y: 0, ancho: 53, alto: 53 });
  expect(zonaDeLlama({ x: -200, y: 10 }, 1)).toBeNull();
});

test("over a few turns every flame box, every altar, the temple and every band is repainted, never more than a few boxes at once", () => {
  const llamas = Array.from({ length: 9 }, (_, i) => ({ x: 100 + 170 * i, y: 120 + 80 * i }));
  const altares = [
    { x: 300, y: 800 },
    { x: 1400, y: 200 },
  ];
  const vistas = new Set<string>();
  const vueltas = FRANJAS * CADA_FRANJA;
  for (let turno = 0; turno < vueltas; turno++) {
    const zonas = zonasDelCuadro({
      llamas,
      altares,
      templo: { x: 836, y: 470, r: 60 },
      s: 0.7,
      heroe: { x: 800, y: 480 },
      escala: 0.7,
      mini: false,
      turno,
    });
    expect(zonas.length).toBeLessThanOrEqual(TOPE_DE_CAJAS + 2);
    for (const z of zonas) vistas.add(JSON.stringify(z));
    // the band aside, the boxes are small
    for (const z of zonas) if (z.ancho < W) expect(area(z)).toBeLessThan((W * H) / 20);
  }
  const cubre = (z: Zona) =>
    [...vistas].some((v) => {
      const h = JSON.parse(v) as Zona;
      return z.x >= h.x && z.y >= h.y && z.x + z.ancho <= h.x + h.ancho && z.y + z.alto <= h.y + h.alto;
    });
  for (const l of llamas) expect(cubre(zonaDeLlama(l, 0.7)!), JSON.stringify(l)).toBe(true);
  for (let k = 0; k < FRANJAS; k++) expect(vistas.has(JSON.stringify(franja(k)))).toBe(true);
  for (const a of altares) expect(cubre({ ...a, ancho: 1, alto: 1 }), JSON.stringify(a)).toBe(true);
  expect(cubre({ x: 776, y: 410, ancho: 120, alto: 120 })).toBe(true);
});

test("the hero's box, when asked for, is repainted at once however many flames wait their turn", () => {
  const llamas = Array.from({ length: 8 }, (_, i) => ({ x: 100 + 190 * i, y: 100 }));
  const heroe = { x: 800, y: 700 };
  const suya = zonaDelHeroe(heroe, 0.7, false)!;
  for (let turno = 0; turno < 12; turno++) {
    const zonas = zonasDelCuadro({ llamas, altares: [], templo: null, s: 0.7, heroe, escala: 0.7, mini: false, turno });
    expect(zonas).toContainEqual(suya);
  }
});
