// Reading the loose values of a saved record, a restart request or a room's game description.

const DOS_A_LA_32 = 4294967296;

export type Datos = Record<string, unknown>;

export function comoDatos(valor: unknown): Datos {
  return typeof valor === "object" && valor !== null && !Array.isArray(valor) ? (valor as Datos) : {};
}

/** An integer reduced modulo 2^32 (−1 reads as 4294967295); anything else is 0. */
export function leerSemilla(valor: unknown): number {
  if (!Number.isInteger(valor)) return 0;
  return (((valor as number) % DOS_A_LA_32) + DOS_A_LA_32) % DOS_A_LA_32;
}

/** An integer clamped to 0…3; anything else leaves all three. */
export function leerFlashes(valor: unknown): number {
  return Number.isInteger(valor) ? Math.min(3, Math.max(0, valor as number)) : 3;
}

export function leerDeLista<T extends string>(valor: unknown, lista: readonly T[]): T {
  return lista.includes(valor as T) ? (valor as T) : lista[0];
}
