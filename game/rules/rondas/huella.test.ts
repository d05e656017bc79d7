// Fingerprints of long games: every record and every round's plans, hashed.
// They pin the rounds' behaviour down exactly, so a change made for speed
// cannot change a single move unnoticed.
import { describe, expect, it } from "vitest";
import { clasico, mapa } from "../../maze";
import { Caceria } from "../caceria";
import { aleatorio } from "../azar";
import { deFilas } from "../caceria/planos-prueba";
import type { PlanoCaza, TableroCaza } from "../caceria/tipos";

/** A maze of our own, so the fingerprints do not hang on another module's generator. */
function laberinto(filas: number, columnas: number, semilla: number): { t: TableroCaza; plano: PlanoCaza } {
  const azar = aleatorio(semilla);
  const ancho = 2 * columnas + 1;
  const celdas = Array.from({ length: 2 * filas + 1 }, () => Array<string>(ancho).fill("#"));
  const visto = new Set<number>();
  const pila = [0];
  visto.add(0);
  celdas[1]![1] = ".";
  while (pila.length > 0) {
    const actual = pila[pila.length - 1]!;
    const x = actual % columnas;
    const y = Math.floor(actual / columnas);
    const libres = [
      [x + 1, y],
      [x - 1, y],
      [x, y + 1],
      [x, y - 1],
    ].filter(([a, b]) => a! >= 0 && b! >= 0 && a! < columnas && b! < filas && !visto.has(b! * columnas + a!));
    if (libres.length === 0) {
      pila.pop();
      continue;
    }
    const [a, b] = libres[Math.floor(azar() * libres.length)]!;
    celdas[y + b! + 1]![x + a! + 1] = ".";
    celdas[2 * b! + 1]![2 * a! + 1] = ".";
    visto.add(b! * columnas + a!);
    pila.push(b! * columnas + a!);
  }
  // A few walls knocked out, so the maze has loops like the game's own.
  for (let k = 0; k < filas * columnas * 0.08; k++) {
    const i = 1 + Math.floor(azar() * (ancho - 2));
    const j = 1 + Math.floor(azar() * (2 * filas - 1));
    if ((i + j) % 2 === 1) celdas[j]![i] = ".";
  }
  const plano = celdas.map((fila) => fila.join(""));
  const { t, id } = deFilas(plano);
  const centro = id(2 * Math.floor(columnas / 2) + 1, 2 * Math.floor(filas / 2) + 1);
  const altares = [id(1, 2 * filas - 1), id(1, 1), id(ancho - 2, 1), id(ancho - 2, 2 * filas - 1)];
  return { t: { ...t, centro, salida: altares[0]!, altares }, plano };
}

function fnv(texto: string, h: number): number {
  for (let k = 0; k < texto.length; k++) h = Math.imul(h ^ texto.charCodeAt(k), 16777619) >>> 0;
  return h;
}

function huella(t: TableroCaza, plano: PlanoCaza, semilla: number, cuantos: number, minotauros: number): string {
  const vecinos = (p: number) => [p - 1, p + 1, p - t.ancho, p + t.ancho].filter((v) => plano[Math.floor(v / t.ancho)]?.[v % t.ancho] === ".");
  const azar = aleatorio(semilla);
  const { ids } = Caceria.buscar(t, plano, t.salida);
  const c = Caceria.crear(t, plano, semilla, { minotauros, altares: 4, espadas: 8 });
  c.armado = 500;
  const heroes = Array.from({ length: cuantos }, (_, id) => ({ id, pos: ids[Math.floor(azar() * ids.length)]! }));
  Caceria.contacto(c, heroes[0]!);
  let h = 2166136261;
  for (let ronda = 0; ronda < 400; ronda++) {
    for (const heroe of heroes) {
      if (azar() < 0.3) continue;
      const anterior = heroe.pos;
      const opciones = vecinos(heroe.pos);
      heroe.pos = opciones[Math.floor(azar() * opciones.length)]!;
      Caceria.contacto(c, heroe, anterior);
    }
    const mascara = Math.floor(azar() * 16);
    h = fnv(JSON.stringify(Caceria.ronda(c, t, plano, heroes, mascara) ?? null), h);
    h = fnv(JSON.stringify(c), h);
  }
  return h.toString(16);
}

describe("fingerprints of long hunts", () => {
  const medio = laberinto(12, 20, 4);
  const grande = laberinto(30, 50, 8128);
  it.each([
    ["classic, one hero", clasico, mapa, 1, 1, 3, "46e429ac"],
    ["12 × 20, three heroes", medio.t, medio.plano, 2, 3, 6, "69621b0e"],
    ["30 × 50, four heroes", grande.t, grande.plano, 3, 4, 6, "af69206e"],
    ["30 × 50, one hero", grande.t, grande.plano, 4, 1, 6, "ae12da02"],
  ])("%s", (_, t, plano, semilla, heroes, minotauros, esperada) => {
    expect(huella(t, plano, semilla, heroes, minotauros)).toBe(esperada);
  });
});
