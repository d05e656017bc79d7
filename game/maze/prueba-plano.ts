// Test helpers over plans: flood fill and character counts.
import type { Plano } from "./clasico";

export function pisos(plano: Plano): number {
  return plano.reduce((n, fila) => n + [...fila].filter((c) => c === ".").length, 0);
}

/** True when every floor character is reachable from the first one through floor characters. */
export function conexo(plano: Plano): boolean {
  const total = pisos(plano);
  const inicio = plano.findIndex((fila) => fila.includes("."));
  if (inicio < 0) return total === 0;
  const visto = new Set<string>();
  const pila: [number, number][] = [[plano[inicio].indexOf("."), inicio]];
  while (pila.length) {
    const [i, j] = pila.pop()!;
    const clave = `${i},${j}`;
    if (plano[j]?.[i] !== "." || visto.has(clave)) continue;
    visto.add(clave);
    pila.push([i + 1, j], [i - 1, j], [i, j + 1], [i, j - 1]);
  }
  return visto.size === total;
}

export function figura(texto: string): string[] {
  return texto
    .trim()
    .split("\n")
    .map((fila) => fila.trim());
}
