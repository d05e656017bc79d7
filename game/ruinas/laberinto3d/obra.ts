// What stands around the hero: the placements of walls, torches, floor,
// arches, altars and temple pieces, with their flames and fire lights, for
// every point within reach. Plain data, so it is tested and timed in Node.
import type { Plano, Puntos, Tablero } from "../../maze";

/** World units per plan character. */
export const LADO = 3.6;

export interface Colocacion {
  clave: string;
  x: number;
  y: number;
  z: number;
  /** Turn about y, radians. */
  giro: number;
}

export interface Llama {
  x: number;
  y: number;
  z: number;
  alto: number;
  azul: boolean;
}

/** A fire light; a negative strength is a blue light. */
export interface Fuego {
  x: number;
  y: number;
  z: number;
  fuerza: number;
}

export interface Obra {
  suelos: Colocacion[];
  piezas: Colocacion[];
  llamas: Llama[];
  fuegos: Fuego[];
  /** The panels' edges seen from above, x0, z0, x1, z1 each, for hiding what stands behind them. */
  muros: number[];
}

/** What the rebuild reads from a game. */
export interface JuegoObra {
  readonly plano: Plano;
  readonly puntos: Puntos;
  readonly tablero: Pick<Tablero, "salida" | "altares" | "centro">;
  readonly tema: string;
  readonly encendidos: ReadonlySet<number>;
  readonly completa: boolean;
}

// Sides north, east, south, west as (dx, dy) in plan characters.
const LADOS: readonly (readonly [number, number])[] = [
  [0, -1],
  [1, 0],
  [0, 1],
  [-1, 0],
];

function abierto(plano: Plano, i: number, j: number): boolean {
  return plano[j]?.[i] === ".";
}

export function obraVacia(): Obra {
  return { suelos: [], piezas: [], llamas: [], fuegos: [], muros: [] };
}

/** Fills `obra` (emptied first) for the points of `alcance`. */
export function levantarObra(juego: JuegoObra, alcance: ReadonlyMap<number, number>, obra: Obra = obraVacia()): Obra {
  obra.suelos.length = 0;
  obra.piezas.length = 0;
  obra.llamas.length = 0;
  obra.fuegos.length = 0;
  obra.muros.length = 0;
  const { plano, tablero } = juego;
  const bosque = juego.tema === "bosque" ? 1 : 0;
  const salida = juego.puntos.get(tablero.salida);
  for (const id of alcance.keys()) {
    const p = juego.puntos.get(id);
    if (!p) continue;
    const { i, j } = p;
    const px0 = LADO * i;
    const pz0 = LADO * j;
    let mascara = 0;
    for (let s = 0; s < 4; s++) {
      const [dx, dy] = LADOS[s];
      if (abierto(plano, i + dx, j + dy)) continue;
      mascara |= 1 << s;
      const px = px0 + 1.8 * dx;
      const pz = pz0 + 1.8 * dy;
      const giro = (-s * Math.PI) / 2;
      const h = 113 * i + 31 * j + 7 * s + 23 * i * j;
      const columnado =
        abierto(plano, i - dx, j - dy) && (i + j) % 2 === 0 && (s === 0 || !abierto(plano, i, j - 1) || (s === 1 && abierto(plano, i - 1, j)));
      const v = columnado && s === 1 ? 3 : h % 5;
      obra.piezas.push({ clave: `pared${v}${columnado ? 1 : 0}${bosque}`, x: px, y: 0, z: pz, giro });
      // the edge's ends from whole half-squares, so that panels meeting at a corner share it exactly
      const mitad = LADO / 2;
      obra.muros.push(mitad * (2 * i + dx - dy), mitad * (2 * j + dy + dx), mitad * (2 * i + dx + dy), mitad * (2 * j + dy - dx));
      const impar = (i + j) % 2 === 1;
      const antorcha = !columnado && ((impar && s === (i % 2 === 1 ? 3 : 0)) || (!impar && h % 7 === 1));
      if (antorcha) {
        const k = s === 0 || s === 3 ? 0.72 : -0.74;
        const bx = px + k * Math.cos(giro);
        const bz = pz - k * Math.sin(giro);
        obra.piezas.push({ clave: "mensula", x: bx, y: 0, z: bz, giro });
        // away from the wall is towards the point's middle
        obra.llamas.push({ x: bx - 0.384 * dx, y: 2.21, z: bz - 0.384 * dy, alto: 0.72, azul: false });
        obra.fuegos.push({ x: bx - 0.564 * dx, y: 2.45, z: bz - 0.564 * dy, fuerza: 7.75 });
      }
    }
    obra.suelos.push({ clave: `suelo${mascara}-${(i % 2) + 2 * (j % 2)}`, x: px0, y: 0, z: pz0, giro: 0 });
    if ((mascara === 5 || mascara === 10) && (i + j) % 2 === 1 && id !== tablero.centro) {
      const variante = (i * j + 3 * j + i) % 3;
      let x = px0;
      let z = pz0;
      if (salida && mascara === 5) x += 0.39 * Math.sign(salida.i - i);
      if (salida && mascara === 10) z += 0.39 * Math.sign(salida.j - j);
      obra.piezas.push({ clave: `arco${variante}`, x, y: 0, z, giro: mascara === 5 ? Math.PI / 2 : 0 });
    }
    if (tablero.altares.includes(id) && id !== tablero.salida) {
      let x = px0;
      let z = pz0;
      for (let s = 0; s < 4; s++) {
        if (!(mascara & (1 << s))) continue;
        x += 1.04 * LADOS[s][0];
        z += 1.04 * LADOS[s][1];
        break;
      }
      obra.piezas.push({ clave: "ara", x, y: 0, z, giro: 0 });
      if (!juego.encendidos.has(id)) {
        obra.llamas.push({ x, y: 1.36, z, alto: 0.89, azul: true });
        obra.fuegos.push({ x, y: 1.73, z, fuerza: -13 });
      }
    }
    if (id === tablero.centro) {
      const n = juego.encendidos.size - (tablero.altares.includes(tablero.salida) && juego.encendidos.has(tablero.salida) ? 1 : 0);
      const piezas = juego.completa ? 4 : n >= 2 ? 2 : n === 1 ? 1 : 0;
      for (let k = 0; k < piezas; k++) obra.piezas.push({ clave: `olimpo${k}`, x: px0, y: 0, z: pz0, giro: 0 });
      if (juego.completa) obra.fuegos.push({ x: px0, y: 1.6, z: pz0, fuerza: -9 });
    }
  }
  return obra;
}
