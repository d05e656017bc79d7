// The fixed tables of the duel: input bits, hero moves, minotaur attacks.

/** One bit of the 16-bit input word per key of the fight. */
export const teclas = Object.freeze({
  izq: 1,
  der: 2,
  arriba: 4,
  abajo: 8,
  corte: 16,
  fuerte: 32,
  guardia: 64,
  rodar: 128,
  salto: 256,
  rayo: 512,
} as const);

/** The minotaur's full strength. */
export const tope = 500;

/** A hero move: length, contact step, damage, reach, guard-break value. */
export type FilaAtaque = readonly [largo: number, contacto: number, dano: number, alcance: number, quiebre: number];

/** Hero moves. "paso", "herida" and "rota" only use their length. */
export const ataques = Object.freeze({
  tajo: Object.freeze([22, 7, 15, 1.98, 14] as const),
  reves: Object.freeze([24, 8, 18, 2.12, 20] as const),
  remate: Object.freeze([36, 14, 32, 2.45, 29] as const),
  estocada: Object.freeze([38, 15, 38, 2.55, 35] as const),
  ciclón: Object.freeze([49, 19, 67, 2.84, 60] as const),
  picado: Object.freeze([32, 12, 39, 2.51, 37] as const),
  contra: Object.freeze([35, 9, 48, 2.9, 44] as const),
  trueno: Object.freeze([65, 27, 87, 10, 80] as const),
  paso: Object.freeze([25, 9, 0] as const),
  herida: Object.freeze([23, 0, 0] as const),
  rota: Object.freeze([45, 0, 0] as const),
});

export type NombreAtaque = keyof typeof ataques;

/** Moves that strike (every entry of `ataques` but the roll and the two hits). */
export type Golpe = Exclude<NombreAtaque, "paso" | "herida" | "rota">;

/** A minotaur attack: wind-up, active, recovery steps, reach, damage, block cost. */
export type FilaArte = readonly [anticipacion: number, contacto: number, recuperacion: number, radio: number, dano: number, coste: number];

// Anticipación, contacto, recuperación, radio, daño, coste de cubrirse.
export const artes = Object.freeze({
  hacha: Object.freeze([40, 10, 27, 2.47, 15, 27] as const),
  vuelta: Object.freeze([48, 15, 31, 2.96, 20, 42] as const),
  cuernos: Object.freeze([57, 28, 51, 1.28, 24, 57] as const),
  sismo: Object.freeze([65, 9, 46, 3.34, 26, 100] as const),
  salto: Object.freeze([61, 11, 49, 1.92, 28, 100] as const),
  barrido: Object.freeze([29, 9, 18, 2.34, 13, 23] as const),
});

export type NombreArte = keyof typeof artes;

export type AccionHeroe = "" | "tensar" | NombreAtaque;
export type AccionMinotauro = "acecho" | "aturdido" | "abierto" | "furia" | NombreArte;

// Switches instead of key lookups: these run several times a step, and an
// own-key test must not take "constructor" for a move.

/** True for a name of `ataques`. */
export function esAtaque(nombre: unknown): nombre is NombreAtaque {
  switch (nombre) {
    case "tajo":
    case "reves":
    case "remate":
    case "estocada":
    case "ciclón":
    case "picado":
    case "contra":
    case "trueno":
    case "paso":
    case "herida":
    case "rota":
      return true;
    default:
      return false;
  }
}

/** True for a name of `artes`. */
export function esArte(nombre: unknown): nombre is NombreArte {
  switch (nombre) {
    case "hacha":
    case "vuelta":
    case "cuernos":
    case "sismo":
    case "salto":
    case "barrido":
      return true;
    default:
      return false;
  }
}

export function esAccionHeroe(nombre: unknown): nombre is AccionHeroe {
  return nombre === "" || nombre === "tensar" || esAtaque(nombre);
}

export function esAccionMinotauro(nombre: unknown): nombre is AccionMinotauro {
  return nombre === "acecho" || nombre === "aturdido" || nombre === "abierto" || nombre === "furia" || esArte(nombre);
}
