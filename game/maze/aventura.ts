// Adventure limits, landscapes and hero figures a game may choose.

export interface Opciones {
  minotauros: number;
  altares: number;
  /** Number of shields (the stored key keeps its old name). */
  espadas: number;
}

export interface Limite {
  minimo: number;
  maximo: number;
  omision: number;
}

export const limitesAventura: Readonly<Record<keyof Opciones, Readonly<Limite>>> = Object.freeze({
  minotauros: Object.freeze({ minimo: 0, maximo: 6, omision: 1 }),
  altares: Object.freeze({ minimo: 1, maximo: 10, omision: 4 }),
  espadas: Object.freeze({ minimo: 0, maximo: 8, omision: 1 }),
});

function dentro(valor: unknown, limite: Limite): number {
  return Number.isInteger(valor) && (valor as number) >= limite.minimo && (valor as number) <= limite.maximo ? (valor as number) : limite.omision;
}

/** Each limit within its bounds or its default; `escudos`, when present, stands for `espadas`. */
export function ajustarAventura(opciones?: unknown): Opciones {
  const o = (typeof opciones === "object" && opciones !== null ? opciones : {}) as Record<string, unknown>;
  return {
    minotauros: dentro(o.minotauros, limitesAventura.minotauros),
    altares: dentro(o.altares, limitesAventura.altares),
    espadas: dentro("escudos" in o ? o.escudos : o.espadas, limitesAventura.espadas),
  };
}

export const temas = Object.freeze(["olimpo", "bosque", "hades"] as const);
export type Tema = (typeof temas)[number];

export const personajes = Object.freeze(["viajero", "griego"] as const);
export type Heroe = (typeof personajes)[number];
