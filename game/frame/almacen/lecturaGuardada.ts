// What to do with what storage holds under the saved game's key, decided
// from a few reads: a stored record is never taken for missing because one
// read failed, and never thrown away because it could not be understood.

/** One read of the key: its text, nothing stored, or the read threw. */
export type Lectura = { texto: string } | "nada" | "fallo";

export type Decision<T> =
  /** A record this game understands. */
  | { tipo: "partida"; partida: T }
  /** Nothing is stored: the first start. */
  | { tipo: "nueva" }
  /** Text this game cannot use: keep it aside before anything replaces it. */
  | { tipo: "apartar"; texto: string }
  /** Storage refused every read: what it holds is unknown, so it must not be written over. */
  | { tipo: "ilegible" };

/** Reads tried before deciding; a transient failure rarely lasts three. */
export const intentosDeLectura = 3;

/**
 * `leer` is tried up to `intentos` times and stops at the first record that
 * `entender` accepts (it returns null for text it cannot use). Otherwise the
 * last unusable text wins over a read that gave nothing, and nothing over a
 * read that threw.
 */
export function decidirLectura<T>(leer: () => Lectura, entender: (texto: string) => T | null, intentos = intentosDeLectura): Decision<T> {
  let ilegible: string | null = null;
  let vacia = false;
  for (let i = 0; i < intentos; i++) {
    const l = leer();
    if (l === "fallo") continue;
    if (l === "nada") {
      vacia = true;
      continue;
    }
    const partida = entender(l.texto);
    if (partida !== null) return { tipo: "partida", partida };
    ilegible = l.texto;
  }
  if (ilegible !== null) return { tipo: "apartar", texto: ilegible };
  return vacia ? { tipo: "nueva" } : { tipo: "ilegible" };
}
