// Mazes of every board: the classic variants, or a seeded spanning tree with a few loops elsewhere.
import { aleatorio } from "./azar";
import { crearTrazado, type Plano } from "./clasico";
import { Conjuntos } from "./conjuntos";
import type { Tablero } from "./geometria";

/** Chance that a link closing a cycle opens anyway. */
const PROBABILIDAD_DE_LAZO = 0.14;

interface Enlace {
  /** Plan id of the link itself; its cells are at ± paso. */
  id: number;
  paso: number;
  enCruz: boolean;
}

export function nuevoPlano(tablero: Tablero, semilla: number): Plano {
  return tablero.original ? crearTrazado(semilla) : laberintoGenerado(tablero, semilla);
}

function esEstanque(t: Tablero, i: number, j: number): boolean {
  return Math.abs(i - t.cx) === 2 && Math.abs(j - t.cy) === 2;
}

function enCruzCentral(t: Tablero, i: number, j: number): boolean {
  return (j === t.cy && Math.abs(i - t.cx) <= 3) || (i === t.cx && Math.abs(j - t.cy) <= 3);
}

function laberintoGenerado(t: Tablero, semilla: number): Plano {
  const { ancho, alto } = t;
  // seed 0 gives each size its own fixed default maze
  const azar = aleatorio(semilla >>> 0 === 0 ? t.filas * 65536 + t.columnas : semilla);
  const celdas = new Uint8Array(ancho * alto);
  const conjuntos = new Conjuntos(ancho * alto);
  const enlaces: Enlace[] = [];
  for (let j = 1; j < alto; j += 2) {
    for (let i = 1; i < ancho; i += 2) {
      if (esEstanque(t, i, j)) continue;
      const id = j * ancho + i;
      celdas[id] = 1;
      if (i >= 3 && celdas[id - 2]) enlaces.push({ id: id - 1, paso: 1, enCruz: enCruzCentral(t, i - 1, j) });
      if (j >= 3 && celdas[id - 2 * ancho]) {
        enlaces.push({ id: id - ancho, paso: ancho, enCruz: enCruzCentral(t, i, j - 1) });
      }
    }
  }
  for (let k = enlaces.length - 1; k >= 1; k--) {
    const otro = Math.floor(azar() * (k + 1));
    [enlaces[k], enlaces[otro]] = [enlaces[otro], enlaces[k]];
  }
  const unir = (e: Enlace) => conjuntos.unir(e.id + e.paso, e.id - e.paso);
  const sobrantes: Enlace[] = [];
  for (const enlace of enlaces) {
    if (!enlace.enCruz) sobrantes.push(enlace);
    else if (unir(enlace)) celdas[enlace.id] = 1;
  }
  for (const enlace of sobrantes) {
    // a number is drawn only for a link that would close a cycle
    if (unir(enlace) || azar() < PROBABILIDAD_DE_LAZO) celdas[enlace.id] = 1;
  }
  const filas: string[] = [];
  for (let j = 0; j < alto; j++) {
    let fila = "";
    for (let i = 0; i < ancho; i++) fila += celdas[j * ancho + i] ? "." : "#";
    filas.push(fila);
  }
  return filas;
}
