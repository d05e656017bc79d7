// The duel record: plain data, saved with the game and sent whole by the room.
import type { AccionHeroe, AccionMinotauro } from "./tablas";

export type ModoDuelo = "listo" | "lucha" | "victoria" | "derrota";

export type TipoEvento =
  | "evadir"
  | "brinco"
  | "cargar"
  | "filo"
  | "fatiga"
  | "llamada"
  | "fallo"
  | "acierto"
  | "critico"
  | "relampago"
  | "fractura"
  | "ira"
  | "rugido"
  | "alerta"
  | "temblor"
  | "aire"
  | "muro"
  | "salto"
  | "justo"
  | "desvio"
  | "bloqueo"
  | "quiebre"
  | "impacto"
  | "triunfo"
  | "derrota";

export interface EventoCnosos {
  id: number;
  t: number;
  tipo: TipoEvento;
  x: number;
  z: number;
  n: number;
}

export interface HeroeCnosos {
  x: number;
  z: number;
  y: number;
  a: number;
  paso: number;
  vel: number;
  accion: AccionHeroe;
  f: number;
  largo: number;
  aire: number;
  cadena: number;
  hilo: number;
  cubre: number;
  parada: number;
  replica: number;
  inv: number;
  carga: number;
  cola: number;
  margen: number;
  recarga: number;
  prev: number;
  // Absent until first needed.
  direccion?: number;
  alturaPicado?: number;
  enfriar?: number;
}

export interface MinotauroCnosos {
  x: number;
  z: number;
  a: number;
  paso: number;
  vel: number;
  accion: AccionMinotauro;
  f: number;
  largo: number;
  rumbo: number;
  daño: number;
  // Absent until the first posture or attack.
  golpe?: boolean;
  ultima?: string;
  inicio?: number;
  activo?: number;
  tx?: number;
  tz?: number;
  ox?: number;
  oz?: number;
}

export interface DueloCnosos {
  cn: 1;
  modo: ModoDuelo;
  t: number;
  semilla: number;
  vida: number;
  vigor: number;
  energia: number;
  furia: number;
  combo: number;
  racha: number;
  mejor: number;
  romper: number;
  furioso: boolean;
  orden: number;
  espera: number;
  parar: number;
  lento: number;
  fin: number;
  h: HeroeCnosos;
  b: MinotauroCnosos;
  sec: number;
  eventos: EventoCnosos[];
}

export function nuevoHeroe(): HeroeCnosos {
  return {
    x: -1.85,
    z: 0.64,
    y: 0,
    a: 1.91,
    paso: 0,
    vel: 0,
    accion: "",
    f: 0,
    largo: 1,
    aire: 0,
    cadena: 0,
    hilo: 0,
    cubre: 0,
    parada: 0,
    replica: 0,
    inv: 0,
    carga: 0,
    cola: 0,
    margen: 0,
    recarga: 0,
    prev: 0,
    // Declared now so every record keeps one shape; JSON leaves them out until set.
    direccion: undefined,
    alturaPicado: undefined,
    enfriar: undefined,
  };
}

export function nuevoMinotauro(): MinotauroCnosos {
  return {
    x: 1.68,
    z: -0.39,
    a: -1.29,
    paso: 0,
    vel: 0,
    accion: "acecho",
    f: 0,
    largo: 55,
    rumbo: -1,
    daño: 0,
    // Declared now so every record keeps one shape; JSON leaves them out until set.
    // The target and origin (tx, tz, ox, oz) are not: a field declared as
    // undefined holds its number boxed, so the aim, rewritten every wind-up
    // step, would allocate each time. The first attack adds them, always in
    // that order, after these.
    golpe: undefined,
    ultima: undefined,
    inicio: undefined,
    activo: undefined,
  };
}

/** A new duel waiting to start; the seed is taken as unsigned 32-bit (default 1). */
export function nueva(semilla: number = 1): DueloCnosos {
  return {
    cn: 1,
    modo: "listo",
    t: 0,
    semilla: Number(semilla) >>> 0,
    vida: 100,
    vigor: 500,
    energia: 100,
    furia: 0,
    combo: 0,
    racha: 0,
    mejor: 0,
    romper: 0,
    furioso: false,
    orden: 0,
    espera: 0,
    parar: 0,
    lento: 0,
    fin: 0,
    h: nuevoHeroe(),
    b: nuevoMinotauro(),
    sec: 0,
    eventos: [],
  };
}
