// The classic 9 × 15 labyrinth, drawn to match the painted landscapes, and its seeded variants.
import { aleatorio } from "./azar";
import { Conjuntos } from "./conjuntos";
import { lamina } from "./lamina";

export type Plano = readonly string[];

const ANCHO = 31;
const ALTO = 19;

/** One entry per position row: open east–west stretches "a-b", and the cells whose link south is open. */
export const pasillos: readonly (readonly [string, readonly number[]])[] = lamina.pasillos;

export function idDe(i: number, j: number): number {
  return ANCHO * j + i;
}

function rejillaDeMuros(): string[][] {
  return Array.from({ length: ALTO }, () => new Array<string>(ANCHO).fill("#"));
}

function dibujarTrazado(): string[][] {
  const rejilla = rejillaDeMuros();
  pasillos.forEach(([tramos, bajadas], y) => {
    for (let x = 0; x < 15; x++) {
      // the four corners of the central chamber stay wall
      if (Math.abs(x - 7) === 1 && Math.abs(y - 4) === 1) continue;
      rejilla[2 * y + 1][2 * x + 1] = ".";
    }
    for (const tramo of tramos.split(" ")) {
      const [a, b] = tramo.split("-").map(Number);
      for (let x = a; x < b; x++) rejilla[2 * y + 1][2 * x + 2] = ".";
    }
    for (const x of bajadas) rejilla[2 * y + 2][2 * x + 1] = ".";
  });
  return rejilla;
}

/** Opens the floor west of the upper-right altar and joins the rows into strings. */
export function planoJugable(filas: readonly (string | readonly string[])[]): string[] {
  return filas.map((fila, j) => Array.from(fila, (c, i) => (j === 3 && i === 26 ? "." : c)).join(""));
}

/** The plan as drawn from the corridor table, before the playable correction. */
export const trazado: Plano = Object.freeze(dibujarTrazado().map((fila) => fila.join("")));

/** The classic plan. */
export const mapa: Plano = Object.freeze(planoJugable(trazado));

export interface Vano {
  i: number;
  j: number;
}

function listarVanos(): Vano[] {
  const lista: Vano[] = [];
  for (let j = 2; j <= 16; j += 2) {
    for (let i = 1; i <= 29; i += 2) {
      const juntoAlCentro = Math.abs(i - 15) <= 4 && Math.abs(j - 9) <= 3;
      const juntoAAltar = (i === 3 || i === 27) && (j <= 4 || j >= 14);
      if (!juntoAlCentro && !juntoAAltar) lista.push({ i, j });
    }
  }
  return lista;
}

/** Links between two position rows that a seeded variant may open or close, row by row from the top. */
export const vanos: readonly Readonly<Vano>[] = Object.freeze(listarVanos().map((v) => Object.freeze(v)));

export const centro = idDe(15, 9);
/** Corner altars: bottom left (the start), top left, top right, bottom right. */
export const altares: readonly number[] = Object.freeze(lamina.altares.map(([i, j]) => idDe(i, j)));
export const salida = altares[0];
export const izquierda = -1;
export const derecha = 1;
export const arriba = -ANCHO;
export const abajo = ANCHO;

/**
 * A variant of the classic board: same picture, pillars and corridors, a different choice of
 * open gaps between rows. Seed 0 is the classic plan itself.
 */
export function crearTrazado(semilla: number): Plano {
  // seeds are 32-bit: one that reduces to 0 is the classic plan too
  if (semilla >>> 0 === 0) return mapa;
  const rejilla = trazado.map((fila) => [...fila]);
  const azar = aleatorio(semilla);
  const opciones = vanos.map((v) => ({ i: v.i, j: v.j }));
  let faltan = 0;
  for (const { i, j } of opciones) {
    if (rejilla[j][i] === ".") faltan++;
    rejilla[j][i] = "#";
  }
  for (let k = opciones.length - 1; k >= 1; k--) {
    const otro = Math.floor(azar() * (k + 1));
    [opciones[k], opciones[otro]] = [opciones[otro], opciones[k]];
  }
  const conjuntos = new Conjuntos(ANCHO * ALTO);
  for (let j = 1; j <= ALTO - 2; j++) {
    for (let i = 1; i <= ANCHO - 2; i++) {
      if (rejilla[j][i] !== ".") continue;
      if (rejilla[j - 1][i] === ".") conjuntos.unir(idDe(i, j), idDe(i, j - 1));
      if (rejilla[j][i - 1] === ".") conjuntos.unir(idDe(i, j), idDe(i - 1, j));
    }
  }
  const atajos: Vano[] = [];
  for (const vano of opciones) {
    const id = idDe(vano.i, vano.j);
    if (conjuntos.unir(id - ANCHO, id + ANCHO)) {
      rejilla[vano.j][vano.i] = ".";
      faltan--;
    } else {
      atajos.push(vano);
    }
  }
  for (const { i, j } of atajos.slice(0, Math.max(0, faltan))) rejilla[j][i] = ".";
  // the correction comes after the draw so seeds saved before it existed keep their walls
  return planoJugable(rejilla);
}
