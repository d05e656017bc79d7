// Seeded generator shared by every choice that must repeat across machines.
// The rules keep a copy of their own (game/rules/azar.ts) so neither folder
// imports the other; a unit test checks that the two give the same numbers.

const MULTIPLICADOR = 1664525;
const INCREMENTO = 1013904223;
const MODULO = 4294967296;

export type Azar = () => number;

/** 32-bit linear congruential generator; each call advances first, then returns state / 2^32. */
export function aleatorio(semilla: number): Azar {
  let estado = Number.isFinite(semilla) ? semilla >>> 0 : 0;
  return () => {
    // imul keeps the low 32 bits exactly; the sum stays below 2^53 before the final reduction
    estado = (Math.imul(estado, MULTIPLICADOR) + INCREMENTO) >>> 0;
    return estado / MODULO;
  };
}
