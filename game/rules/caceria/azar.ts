// The shared 32-bit linear congruential generator, kept here so the rules need
// no other module: each call advances first and returns state / 2^32.
export type Azar = () => number;

export function aleatorio(semilla: number): Azar {
  let inicial = typeof semilla === "number" && Number.isFinite(semilla) ? Math.trunc(semilla) % 4294967296 : 0;
  if (inicial < 0) inicial += 4294967296;
  // A typed cell keeps the state unboxed; a plain closure variable above 2^31 is reallocated on every draw.
  const estado = Uint32Array.of(inicial);
  return () => {
    estado[0] = Math.imul(estado[0]!, 1664525) + 1013904223;
    return estado[0]! / 4294967296;
  };
}
