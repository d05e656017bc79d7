// A fresh hunt record and the adventure limits it is made with.
import type { Caza, OpcionesCaza } from "./tipos";

export const limitesCaza = {
  minotauros: { minimo: 0, maximo: 6, omision: 1 },
  espadas: { minimo: 0, maximo: 8, omision: 1 },
} as const;

function dentro(v: unknown, l: { minimo: number; maximo: number; omision: number }): number {
  return typeof v === "number" && Number.isInteger(v) && v >= l.minimo && v <= l.maximo ? v : l.omision;
}

/** Minotaurs and shields wanted; `escudos`, when present, stands for `espadas`. */
export function cantidades(opciones: OpcionesCaza | null | undefined): { minotauros: number; espadas: number } {
  const o: OpcionesCaza = typeof opciones === "object" && opciones !== null ? opciones : {};
  return {
    minotauros: dentro(o.minotauros, limitesCaza.minotauros),
    espadas: dentro("escudos" in o ? o.escudos : o.espadas, limitesCaza.espadas),
  };
}

export function cazaNueva(espadas: number[], bestias: number[]): Caza {
  return {
    espadas,
    bestias,
    armado: 0,
    bloqueos: 0,
    fase: "laberinto",
    iniciada: false,
    cerca: false,
    resta: bestias.length > 0 ? 3800 : 0,
    rival: null,
    duelo: null,
    ganada: false,
  };
}
