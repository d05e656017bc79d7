// The seeded 32-bit linear congruential generator every rule draws from. The
// rules keep their own copy so they need no other module; the maze's copy must
// give the same numbers (a unit test compares the two).
export type Azar = () => number;

/** One step of the generator: the next 32-bit state. */
export function siguienteEstado(estado: number): number {
  // imul keeps the low 32 bits exactly; the sum stays below 2^53 before the final reduction
  return (Math.imul(estado, 1664525) + 1013904223) >>> 0;
}

/** Each call advances first, then returns state / 2^32, in [0, 1). */
export function aleatorio(semilla: number): Azar {
  let inicial = typeof semilla === "number" && Number.isFinite(semilla) ? Math.trunc(semilla) % 4294967296 : 0;
  if (inicial < 0) inicial += 4294967296;
  // A typed cell keeps the state unboxed; a plain closure variable above 2^31 is reallocated on every draw.
  const estado = Uint32Array.of(inicial);
  return () => {
    estado[0] = siguienteEstado(estado[0]!);
    return estado[0]! / 4294967296;
  };
}
