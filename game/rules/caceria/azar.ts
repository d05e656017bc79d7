// The shared 32-bit linear congruential generator, kept here so the rules need
// no other module: each call advances first and returns state / 2^32.
export type Azar = () => number;

export function aleatorio(semilla: number): Azar {
  let estado = typeof semilla === "number" && Number.isFinite(semilla) ? Math.trunc(semilla) % 4294967296 : 0;
  if (estado < 0) estado += 4294967296;
  return () => {
    estado = (Math.imul(estado, 1664525) + 1013904223) >>> 0;
    return estado / 4294967296;
  };
}
