// The five ways to restart: what the confirmation says and which seed the
// new game gets. Pure, so that it runs without a page.

export type ModoReinicio = "cantidad" | "tamano" | "azar" | "original" | "mismo";

export const modosReinicio: readonly ModoReinicio[] = ["cantidad", "tamano", "azar", "original", "mismo"];

export interface TextosReinicio {
  pregunta: string;
  consecuencia: string;
  boton: string;
}

const sufijoSala = " Todo el equipo vuelve al inicio con tres Flash por persona. Se pierde el avance de la sala.";
const sufijoSolo = " Empezás desde el inicio con tres Flash y se pierde el avance de esta partida.";

/** Any other name restarts the same maze, the mode that loses least. */
export function leerModo(modo: unknown): ModoReinicio {
  return modosReinicio.includes(modo as ModoReinicio) ? (modo as ModoReinicio) : "mismo";
}

interface Tamano {
  filas: number;
  columnas: number;
}

function detalle(modo: ModoReinicio, nuevo: Tamano): string {
  switch (modo) {
    case "cantidad":
      return "Se aplicarán las nuevas cantidades.";
    case "tamano":
      return "El nuevo laberinto tendrá " + nuevo.filas + " filas y " + nuevo.columnas + " columnas.";
    case "azar":
      return "El recorrido va a cambiar.";
    case "original":
      return "Vas a volver al recorrido original.";
    case "mismo":
      return "Vas a recorrer el mismo laberinto.";
  }
}

const preguntas: Readonly<Record<ModoReinicio, string>> = {
  cantidad: "¿Cambiar la partida?",
  tamano: "¿Cambiar el tamaño?",
  azar: "¿Nuevo laberinto al azar?",
  original: "¿Volver al original?",
  mismo: "¿Empezar de nuevo?",
};

const botones: Readonly<Record<ModoReinicio, string>> = {
  cantidad: "Crear laberinto",
  tamano: "Crear laberinto",
  azar: "Crear laberinto",
  original: "Volver al original",
  mismo: "Reiniciar",
};

/** Title, detail with its suffix, and the confirming button of one mode; `nuevo` is the new game's size. */
export function textosReinicio(modo: ModoReinicio, nuevo: Tamano, enSala: boolean): TextosReinicio {
  return {
    pregunta: preguntas[modo],
    consecuencia: detalle(modo, nuevo) + (enSala ? sufijoSala : sufijoSolo),
    boton: botones[modo],
  };
}

/**
 * The seed of the new game: 0 for the original, a fresh 32-bit value for a
 * random maze (never 0, never the current one), else the current seed, so a
 * new size or new amounts keep the seed number.
 */
export function semillaReinicio(modo: ModoReinicio, actual: number, azar32: () => number): number {
  if (modo === "original") return 0;
  if (modo !== "azar") return actual;
  let semilla: number;
  do semilla = azar32() >>> 0;
  while (semilla === 0 || semilla === actual);
  return semilla;
}

/** A 32-bit unsigned value from the platform's cryptographic generator. */
export function azarSeguro(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}
