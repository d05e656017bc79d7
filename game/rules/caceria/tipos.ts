import type { DueloCnosos } from "../cnosos";

// Shapes the hunt works on. Boards, plans and heroes are described structurally
// so the rules never depend on the maze module that builds them.

/** What the hunt reads of a board record. */
export interface TableroCaza {
  readonly ancho: number;
  readonly alto: number;
  readonly centro: number;
  readonly salida: number;
  readonly altares: readonly number[];
}

/** Rows of '#' (wall) and '.' (floor). */
export type PlanoCaza = readonly string[];

/** A hero as the caller hands him over: player id (0 for the single player), point, duels switch. */
export interface HeroeCaza {
  readonly id: number;
  readonly pos: number;
  readonly pelea?: boolean;
}

export interface OpcionesCaza {
  minotauros?: number;
  altares?: number;
  espadas?: number;
  escudos?: number;
}

export type FaseCaza = "laberinto" | "duelo" | "victoria" | "salvado" | "fin" | "ganada";

export type ModoTurnos = "listo" | "carga" | "impacto" | "ventaja" | "corte" | "repliegue" | "caida";

/** The earlier turn-based duel, only played when the rule set has `combates` on. */
export interface DueloPorTurnos {
  vida: number;
  vigor: number;
  turno: number;
  modo: ModoTurnos;
  duracion: number;
  esquivo: boolean;
}

/** The two fields of a fixed-step duel record that the hunt looks at. */
export interface DueloFijo {
  cn: 1;
  modo: string;
}

/** Hunt record: plain data, saved with the game and sent whole by the room. */
export interface Caza {
  /** Shields lying on the floor (the old key name stays for saved games and rooms). */
  espadas: number[];
  bestias: number[];
  /** Shields carried (old key name kept). */
  armado: number;
  bloqueos: number;
  fase: FaseCaza;
  iniciada: boolean;
  cerca: boolean;
  resta: number;
  rival: number | null;
  /** A fixed-step duel (marked by `cn`) or the earlier turn-based one. */
  duelo: DueloCnosos | DueloPorTurnos | null;
  ganada: boolean;
  enfrentado?: number;
  retirada?: number;
  numero?: number;
  portador?: number;
  protegido?: number;
  reservas?: Record<number, number> | number[];
  causa?: string;
  caido?: string;
  rolesFijos?: boolean;
}

export type RolBestia = "perseguir" | "rondar" | "vigilar";

/** What one minotaur does in one round. */
export interface PlanBestia {
  i: number;
  rol: RolBestia;
  heroe: number;
  ancla: number;
  meta: number;
  /** The point it stood on before its last move; null before it ever moved. */
  anterior: number | null;
  hasta: number;
}
