import { describe, expect, it } from "vitest";
import { repartirAltares } from "./altares";
import { crearTrazado, mapa } from "./clasico";
import { nuevoPlano } from "./generador";
import { clasico, dimensiones } from "./geometria";
import { crearPuntos } from "./puntos";
import { conexo, figura, pisos } from "./prueba-plano";
import { tamanos } from "./tamanos";

const CINCO = figura(`
###########
#.......#.#
#.###.###.#
#.###.###.#
#####.###.#
#.........#
#.###.###.#
#.###.###.#
#####.###.#
#.........#
###########`);

const PEQUENO = figura(`
#######################
#.#.....#...#.........#
#.#.#.#.#.#.#.###.#.#.#
#.#...#...#.#.#...#...#
#.#.###.###.###.#####.#
#.....#.###.###.#.....#
#.#.###.###.#####.#.#.#
#.#...#...........#.#.#
#.#########.###.###.#.#
#.#.....###.###.#...#.#
###.#######.###.#.#.#.#
#.#.......#...........#
#.#.#.#.#.#.#.###.#.###
#.....#.#...#...#.#...#
#######################`);

describe("nuevoPlano", () => {
  it("hands the classic board to crearTrazado", () => {
    expect(nuevoPlano(dimensiones(9, 15), 0)).toBe(mapa);
    expect(nuevoPlano(dimensiones(9, 15), 42)).toEqual(crearTrazado(42));
  });

  it("gives each size its own default maze for seed 0", () => {
    const cinco = dimensiones(5, 5);
    expect(nuevoPlano(cinco, 0)).toEqual(CINCO);
    expect(crearPuntos(nuevoPlano(cinco, 0), cinco).size).toBe(42);
    const pequeno = dimensiones(tamanos.pequeno.filas, tamanos.pequeno.columnas);
    expect(nuevoPlano(pequeno, 0)).toEqual(PEQUENO);
    expect(pisos(PEQUENO)).toBe(153);
    // the default is just the size's own seed
    expect(nuevoPlano(pequeno, 7 * 65536 + 11)).toEqual(PEQUENO);
  });

  it("is connected, keeps the pond walls and opens the central cross for every size and seed", () => {
    const medidas = [
      [5, 5],
      [5, 50],
      [30, 5],
      [6, 6],
      [7, 11],
      [8, 12],
      [13, 21],
      [9, 16],
      [10, 15],
      [30, 50],
    ];
    const fallos: string[] = [];
    for (const [f, c] of medidas) {
      const t = dimensiones(f, c);
      for (const semilla of [0, 1, 2, 3, 99, 4294967295]) {
        const plano = nuevoPlano(t, semilla);
        const { cx, cy } = t;
        const estanque = [
          [-2, -2],
          [2, -2],
          [-2, 2],
          [2, 2],
        ].every(([di, dj]) => plano[cy + dj][cx + di] === "#");
        const cruz = [-3, -1, 1, 3].every((d) => plano[cy][cx + d] === "." && plano[cy + d][cx] === ".");
        const forma = plano.length === t.alto && plano.every((fila) => fila.length === t.ancho);
        // pillars and the outer wall never open
        const dentro = (i: number, j: number) => i > 0 && j > 0 && i < t.ancho - 1 && j < t.alto - 1;
        const pilares = plano.every((fila, j) => [...fila].every((ch, i) => ch === "#" || ((i % 2 === 1 || j % 2 === 1) && dentro(i, j))));
        if (!forma || !conexo(plano) || !estanque || !cruz || !pilares) fallos.push(`${f}×${c} semilla ${semilla}`);
      }
    }
    expect(fallos).toEqual([]);
  });

  it("adds about one loop for every seven links that would close a cycle", () => {
    const t = dimensiones(30, 50);
    const plano = nuevoPlano(t, 12345);
    const celdas = 30 * 50 - 4;
    const enlaces = pisos(plano) - celdas;
    const posibles = 30 * 49 + 29 * 50 - 16; // links between cells, less the sixteen that touch the four pond cells
    const lazos = enlaces - (celdas - 1);
    const ratio = lazos / (posibles - (celdas - 1));
    expect(ratio).toBeGreaterThan(0.1);
    expect(ratio).toBeLessThan(0.18);
  });

  it("repeats a seed and differs between seeds", () => {
    const t = dimensiones(13, 21);
    expect(nuevoPlano(t, 5)).toEqual(nuevoPlano(dimensiones(13, 21), 5));
    expect(nuevoPlano(t, 5)).not.toEqual(nuevoPlano(t, 6));
  });
});

describe("repartirAltares", () => {
  const celdas = (ids: number[], ancho: number) => ids.map((id) => [id % ancho, Math.floor(id / ancho)]);
  const esquinas = [
    [3, 15],
    [3, 3],
    [27, 3],
    [27, 15],
  ];

  it.each([
    [1, [[27, 3]]],
    [
      2,
      [
        [3, 15],
        [27, 3],
      ],
    ],
    [
      3,
      [
        [3, 15],
        [3, 3],
        [27, 3],
      ],
    ],
    [4, esquinas],
    [5, [...esquinas, [11, 1]]],
    [10, [...esquinas, [11, 1], [11, 17], [19, 1], [19, 17], [7, 9], [23, 9]]],
  ])("%i altars on the classic plan", (cantidad, esperadas) => {
    const t = dimensiones(9, 15);
    repartirAltares(t, mapa, cantidad);
    expect(celdas(t.altares, 31)).toEqual(esperadas);
    expect(t.salida).toBe(468);
  });

  it("places distinct altars on floor cells on every size, never on the centre", () => {
    for (const [f, c] of [
      [5, 5],
      [7, 11],
      [13, 21],
      [30, 50],
      [5, 50],
    ]) {
      for (let cantidad = 1; cantidad <= 10; cantidad++) {
        const t = dimensiones(f, c);
        const plano = nuevoPlano(t, 3);
        repartirAltares(t, plano, cantidad);
        expect(t.altares).toHaveLength(cantidad);
        expect(new Set(t.altares).size).toBe(cantidad);
        expect(t.altares).not.toContain(t.centro);
        for (const [i, j] of celdas(t.altares, t.ancho)) expect(plano[j][i]).toBe(".");
      }
    }
  });

  it("changes only the record it is given", () => {
    const t = dimensiones(9, 15);
    repartirAltares(t, mapa, 7);
    expect(clasico.altares).toEqual([468, 96, 120, 492]);
  });
});
