// Random scenarios for the differential check: duels with random input words
// (fresh, mid-fight and damaged records) and hunts on random boards with
// random walks, rounds, contacts, duels and damaged records. Every choice comes
// from a seeded generator, so a run can be repeated.
import { aleatorio, dimensiones, nuevoPlano, repartirAltares, type Azar } from "../../game/maze";
import { Cnosos, crearCaceria, type Caza, type DueloCnosos, type HeroeCaza } from "../../game/rules";

type Linea = Record<string, unknown>;

export interface Cuenta {
  duelos: number;
  pasosDuelo: number;
  cacerias: number;
  rondas: number;
  danados: number;
}

function entero(azar: Azar, n: number): number {
  return Math.floor(azar() * n);
}

function uno<T>(azar: Azar, lista: readonly T[]): T {
  return lista[entero(azar, lista.length)]!;
}

/** Input that looks like a player: keys held for a while, then changed; now and then every bit. */
function palabras(azar: Azar, n: number): number[] {
  const salida: number[] = [];
  let actual = 0;
  for (let i = 0; i < n; i++) {
    if (azar() < 0.12) actual = azar() < 0.03 ? entero(azar, 0x10000) : entero(azar, 1024);
    salida.push(actual);
  }
  return salida;
}

function enLucha(semilla: number): DueloCnosos {
  const d = Cnosos.nueva(semilla);
  d.modo = "lucha";
  return d;
}

// Values a bad save or a bad peer might hold instead of a number.
const MALOS_NUMEROS: readonly unknown[] = [null, "x", "12", true, 1e13, -1e13, -0.5, 2.5, [], [3], {}, ""];
const MALAS_SEMILLAS: readonly unknown[] = [-1, 2.5, 1e15, "7", " 12 ", "0x10", "", [], [5], true, null, {}, "1e3", -0];
const CAMPOS_DUELO = [
  "t",
  "vida",
  "vigor",
  "energia",
  "furia",
  "combo",
  "racha",
  "mejor",
  "romper",
  "orden",
  "espera",
  "parar",
  "lento",
  "fin",
  "sec",
];
const CAMPOS_HEROE = [
  "x",
  "z",
  "y",
  "a",
  "paso",
  "vel",
  "f",
  "largo",
  "aire",
  "cadena",
  "hilo",
  "cubre",
  "parada",
  "replica",
  "inv",
  "carga",
  "cola",
  "margen",
  "recarga",
  "prev",
  "direccion",
  "alturaPicado",
  "enfriar",
];
const CAMPOS_MINOTAURO = ["x", "z", "a", "paso", "vel", "f", "largo", "rumbo", "daño", "inicio", "activo", "tx", "tz", "ox", "oz"];

/** Damages a few fields of a duel record in the ways the repair must withstand. */
function danarDuelo(azar: Azar, d: Record<string, unknown>): void {
  const veces = 1 + entero(azar, 4);
  for (let k = 0; k < veces; k++) {
    const tipo = entero(azar, 9);
    const h = d.h as Record<string, unknown>;
    const b = d.b as Record<string, unknown>;
    if (tipo === 0) d[uno(azar, CAMPOS_DUELO)] = uno(azar, MALOS_NUMEROS);
    else if (tipo === 1) d.semilla = uno(azar, MALAS_SEMILLAS);
    else if (tipo === 2 && typeof h === "object" && h) h[uno(azar, CAMPOS_HEROE)] = uno(azar, MALOS_NUMEROS);
    else if (tipo === 3 && typeof b === "object" && b) b[uno(azar, CAMPOS_MINOTAURO)] = uno(azar, MALOS_NUMEROS);
    else if (tipo === 4 && typeof h === "object" && h) h.accion = uno(azar, ["volar", 3, null, "paso", "picado", "herida", "constructor"]);
    else if (tipo === 5 && typeof b === "object" && b) b.accion = uno(azar, ["bailar", 7, "salto", "cuernos", "sismo", "toString"]);
    else if (tipo === 6) d[uno(azar, ["h", "b"])] = uno(azar, [null, 5, "x", []]);
    else if (tipo === 7) d.eventos = uno(azar, [null, {}, 3]);
    else if (typeof h === "object" && h) delete h[uno(azar, CAMPOS_HEROE)];
  }
}

export function* duelos(semilla: number, cantidad: number, cuenta: Cuenta): Generator<Linea> {
  const azar = aleatorio(semilla);
  for (let n = 0; n < cantidad; n++) {
    const d = enLucha(entero(azar, 0x100000000));
    const clase = n % 5;
    // Some fights start from a record far into a fight, some from a damaged one.
    if (clase >= 2) for (const e of palabras(azar, 100 + entero(azar, 700))) Cnosos.paso(d, e);
    const registro = JSON.parse(JSON.stringify(d)) as Record<string, unknown>;
    if (clase === 4) {
      danarDuelo(azar, registro);
      cuenta.danados++;
    }
    const largo = clase === 0 ? 1500 + entero(azar, 2500) : 100 + entero(azar, 400);
    const teclas = palabras(azar, largo);
    cuenta.duelos++;
    cuenta.pasosDuelo += largo;
    yield { duelo: registro, teclas };
  }
}

interface Mesa {
  t: ReturnType<typeof dimensiones>;
  plano: readonly string[];
}

function mesa(azar: Azar): Mesa {
  const filas = 5 + entero(azar, 26);
  const columnas = 5 + entero(azar, 46);
  const t = dimensiones(filas, columnas);
  const plano = nuevoPlano(t, entero(azar, 0x100000000));
  repartirAltares(t, plano, 1 + entero(azar, 10));
  return { t, plano };
}

function vecinos(m: Mesa, p: number): number[] {
  const a = m.t.ancho;
  return [p - 1, p + 1, p - a, p + a].filter((v) => m.plano[Math.floor(v / a)]?.[v % a] === ".");
}

function tableroJson(m: Mesa): Record<string, unknown> {
  const { ancho, alto, centro, salida, altares } = m.t;
  return { ancho, alto, centro, salida, altares: [...altares] };
}

const MALAS_LISTAS: readonly unknown[] = [null, "x", 5, {}, [1.5, -1, "a", null, 99999]];

/** Damages a hunt record in the ways a bad save or a bad peer might. */
function danarCaza(azar: Azar, c: Record<string, unknown>, m: Mesa): void {
  const veces = 1 + entero(azar, 4);
  for (let k = 0; k < veces; k++) {
    switch (entero(azar, 12)) {
      case 0:
        c[uno(azar, ["armado", "bloqueos"])] = uno(azar, [null, "x", -3, 2.5, 1e300, true]);
        break;
      case 1:
        c.fase = uno(azar, ["rara", 3, null, "victoria", "duelo", "salvado", "ganada", "fin"]);
        break;
      case 2:
        c.resta = uno(azar, [null, "x", -5, 1e300]);
        break;
      case 3:
        c.rival = uno(azar, [1.5, "x", 2, -1, null]);
        break;
      case 4:
        c[uno(azar, ["bestias", "espadas"])] = uno(azar, MALAS_LISTAS);
        break;
      case 5:
        (c.bestias as unknown[] | undefined)?.push?.(m.t.ancho * m.t.alto + 7, 0, "x");
        break;
      case 6:
        c.duelo = uno(azar, [5, "x", {}, [], { vida: 3, vigor: 5, turno: 1, modo: "carga", duracion: 930, esquivo: false }]);
        break;
      case 7:
        c[uno(azar, ["retirada", "enfrentado", "numero", "portador", "protegido"])] = uno(azar, [99999, "a", -1, 0.5, 1, null]);
        break;
      case 8:
        c.reservas = uno(azar, [5, null, { 0: 2, 1: "x" }, [1, 2], "x"]);
        break;
      case 9:
        c[uno(azar, ["iniciada", "cerca", "ganada"])] = uno(azar, ["si", 1, true, false, null]);
        break;
      case 10:
        delete c[uno(azar, ["bloqueos", "resta", "rival", "fase", "armado"])];
        break;
      default:
        c.fase = "duelo";
        c.rival = entero(azar, 3);
        c.duelo = { vida: 2, vigor: 4, turno: 2, modo: "impacto", duracion: 520, esquivo: true };
    }
  }
}

/** A destination a dragged shield might be dropped on: mostly corridor, sometimes a point that must be refused. */
function destino(azar: Azar, m: Mesa, c: Caza, heroes: readonly HeroeCaza[], ids: readonly number[]): number {
  const r = azar();
  if (r < 0.55) return uno(azar, ids);
  if (r < 0.62) return m.t.centro;
  if (r < 0.69) return m.t.salida;
  if (r < 0.76) return uno(azar, m.t.altares);
  if (r < 0.82 && c.espadas.length > 0) return uno(azar, c.espadas);
  if (r < 0.88 && c.bestias.length > 0) return uno(azar, c.bestias);
  if (r < 0.94) return uno(azar, heroes).pos;
  return uno(azar, [-1, 0, m.t.ancho * m.t.alto, 2.5, 1e9]);
}

/** One of Zeus's powers that touch the record: a shield dragged (or only tested) somewhere, or a bolt. */
function poderZeus(
  azar: Azar,
  m: Mesa,
  c: Caza,
  heroes: readonly HeroeCaza[],
  ids: readonly number[],
  hacer: (op: Record<string, unknown>, efecto: () => unknown) => void,
): void {
  const reglas = crearCaceria(false);
  const ocupados = heroes.filter(() => azar() < 0.8).map((h) => h.pos);
  const tipo = entero(azar, 3);
  if (tipo === 0) {
    const de = c.espadas.length > 0 && azar() < 0.85 ? uno(azar, c.espadas) : uno(azar, ids);
    const a = destino(azar, m, c, heroes, ids);
    hacer({ op: "moverEscudo", de, a, ocupados }, () => reglas.moverEscudo(c, m.t, m.plano, de, a, ocupados));
  } else if (tipo === 1) {
    const a = destino(azar, m, c, heroes, ids);
    hacer({ op: "puntoLibre", a, ocupados }, () => reglas.puntoLibre(c, m.t, m.plano, a, ocupados));
  } else {
    const id = uno(azar, heroes).id;
    const otrosVivos = entero(azar, 3);
    hacer({ op: "rayo", id, otrosVivos }, () => reglas.rayo(c, id, otrosVivos));
  }
}

/**
 * One hunt: a board, heroes walking at random, the hunt clock's rounds, the
 * meetings and their duels, decided as the document would drive them.
 */
interface Recorrida {
  linea: Linea;
  final: Caza;
  m: Mesa;
  heroes: HeroeCaza[];
  /** The record as the first duel began, if one did. */
  alDuelo: unknown;
  combates: boolean;
}

function caceria(azar: Azar, numero: number, cuenta: Cuenta): Recorrida {
  const m = mesa(azar);
  const combates = numero % 7 === 3;
  const reglas = crearCaceria(combates);
  const opciones = { minotauros: entero(azar, 7), espadas: entero(azar, 9), altares: 4 };
  const c: Caza = reglas.crear(m.t, m.plano, entero(azar, 0x100000000), opciones);
  const sala = numero % 3 === 1;
  if (sala) c.reservas = numero % 2 === 0 ? {} : [];
  const inicial = JSON.parse(JSON.stringify(c)) as unknown;
  const { ids } = reglas.buscar(m.t, m.plano, m.t.salida);
  const cuantos = sala ? 2 + entero(azar, 3) : 1;
  const heroes: HeroeCaza[] = Array.from({ length: cuantos }, (_, id) => ({
    id,
    pos: id === 0 ? m.t.salida : ids[entero(azar, ids.length)]!,
    // With the turn-based duel on, only heroes without the fixed-step duel meet it.
    pelea: !combates && azar() < 0.5,
  }));
  const operaciones: Record<string, unknown>[] = [];
  const hacer = (op: Record<string, unknown>, efecto: () => unknown) => {
    operaciones.push(op);
    efecto();
  };
  let encendidos = 0;
  let alDuelo: unknown = null;
  const pasos = 40 + entero(azar, 160);
  for (let k = 0; k < pasos && c.fase !== "fin"; k++) {
    if (c.fase === "laberinto") {
      const h = heroes[entero(azar, heroes.length)]!;
      const opciones = vecinos(m, h.pos);
      if (opciones.length > 0 && azar() < 0.85) {
        const anterior = h.pos;
        const pos = uno(azar, opciones);
        const movido = { ...h, pos };
        heroes[heroes.indexOf(h)] = movido;
        hacer({ op: "contacto", heroe: movido, anterior }, () => reglas.contacto(c, movido, anterior));
      }
      if (azar() < 0.5) {
        if (azar() < 0.1) encendidos |= 1 << entero(azar, m.t.altares.length);
        const activos = heroes.filter(() => azar() < 0.9);
        const mascara = azar() < 0.8 ? encendidos : undefined;
        hacer({ op: "ronda", activos, ...(mascara === undefined ? {} : { encendidos: mascara }) }, () =>
          reglas.ronda(c, m.t, m.plano, activos, mascara),
        );
        cuenta.rondas++;
      }
      if (azar() < 0.01) hacer({ op: "ganar" }, () => reglas.ganar(c));
    } else if (c.fase === "duelo") {
      alDuelo ??= JSON.parse(JSON.stringify(c));
      const d = c.duelo as DueloCnosos | null;
      if (d && (d as { cn?: number }).cn === 1) {
        if (d.modo === "listo") hacer({ op: "lucha" }, () => (d.modo = "lucha"));
        const teclas = palabras(azar, 200 + entero(azar, 800));
        hacer({ op: "pasos", teclas }, () => teclas.forEach((e) => Cnosos.paso(d, e)));
        cuenta.pasosDuelo += teclas.length;
        hacer({ op: "resolverDuelo" }, () => reglas.resolverDuelo(c));
      } else {
        const orden = uno(azar, ["empezar", "esquivar", "atacar"] as const);
        hacer({ op: "actuar", orden }, () => reglas.actuar(c, orden));
        hacer({ op: "avanzar" }, () => reglas.avanzar(c));
      }
    } else {
      hacer({ op: "continuar" }, () => reglas.continuar(c));
    }
    if (sala && c.fase === "laberinto" && azar() < 0.06) poderZeus(azar, m, c, heroes, ids, hacer);
    if (azar() < 0.03) {
      const id = heroes[0]!.id;
      if (azar() < 0.5) hacer({ op: "escudos", id }, () => reglas.escudos(c, id));
      else hacer({ op: "descontar", id }, () => reglas.descontar(c, id));
    }
  }
  operaciones.push({ op: "buscar", inicio: heroes[0]!.pos, paradas: [...c.bestias, ...c.espadas] });
  cuenta.cacerias++;
  const linea = { caceria: { combates, tablero: tableroJson(m), plano: m.plano, caza: inicial, operaciones } };
  return { linea, final: c, m, heroes, alDuelo, combates };
}

export function* cacerias(semilla: number, cantidad: number, cuenta: Cuenta): Generator<Linea> {
  const azar = aleatorio(semilla);
  for (let n = 0; n < cantidad; n++) yield caceria(azar, n, cuenta).linea;
}

function lista0(v: unknown): unknown {
  return Array.isArray(v) && v.length > 0 ? v[0] : 0;
}

/** Hunts whose record arrives damaged: repaired, then walked and rounded on. */
export function* danadas(semilla: number, cantidad: number, cuenta: Cuenta): Generator<Linea> {
  const azar = aleatorio(semilla);
  for (let n = 0; n < cantidad; n++) {
    const { final, m, heroes } = caceria(azar, 3 * n, { ...cuenta });
    const registro = JSON.parse(JSON.stringify(final)) as Record<string, unknown>;
    danarCaza(azar, registro, m);
    const operaciones: Record<string, unknown>[] = [{ op: "reanudar", pos: heroes[0]!.pos, conTablero: azar() < 0.6 }];
    const h = { ...heroes[0]!, pelea: azar() < 0.3 };
    for (let k = 0; k < 30; k++) {
      const opciones = vecinos(m, h.pos);
      if (opciones.length > 0) {
        const anterior = h.pos;
        h.pos = uno(azar, opciones);
        operaciones.push({ op: "contacto", heroe: { ...h }, anterior });
      }
      operaciones.push({ op: "ronda", activos: [{ ...h }], encendidos: 0 });
      cuenta.rondas++;
    }
    operaciones.push({ op: "continuar" }, { op: "resolverDuelo" }, { op: "escudos", id: 0 });
    operaciones.push(
      { op: "moverEscudo", de: lista0(registro.espadas), a: h.pos + 1, ocupados: [h.pos, "x"] },
      { op: "rayo", id: h.id, otrosVivos: entero(azar, 2) },
    );
    cuenta.danados++;
    cuenta.cacerias++;
    yield { caceria: { combates: false, tablero: tableroJson(m), plano: m.plano, caza: registro, operaciones } };
  }
}

/**
 * Hunts taken from the moment a duel began, with the minotaur nearly beaten
 * (or the hero nearly so), so that won and lost duels are closed and the hunt
 * goes on: the minotaur removed or sent back, the clock, the rounds after.
 */
export function* desenlaces(semilla: number, cantidad: number, cuenta: Cuenta): Generator<Linea> {
  const azar = aleatorio(semilla);
  let hechas = 0;
  for (let n = 0; hechas < cantidad && n < cantidad * 20; n++) {
    const { alDuelo, m, heroes, combates } = caceria(azar, n, { ...cuenta });
    if (!alDuelo) continue;
    const registro = alDuelo as Caza & { duelo: Record<string, unknown> | null };
    if (registro.duelo && (registro.duelo as { cn?: number }).cn === 1) {
      if (azar() < 0.6) registro.duelo.vigor = 1 + entero(azar, 20);
      else registro.duelo.vida = 1 + entero(azar, 10);
    }
    const h = { ...heroes[0]!, pelea: false };
    const operaciones: Record<string, unknown>[] = combates
      ? Array.from({ length: 40 }, () => [{ op: "actuar", orden: uno(azar, ["empezar", "esquivar", "atacar"]) }, { op: "avanzar" }]).flat()
      : [{ op: "lucha" }, { op: "pasos", teclas: palabras(azar, 600) }, { op: "resolverDuelo" }];
    operaciones.push({ op: "continuar" });
    for (let k = 0; k < 40; k++) {
      const opciones = vecinos(m, h.pos);
      if (opciones.length > 0) {
        const anterior = h.pos;
        h.pos = uno(azar, opciones);
        operaciones.push({ op: "contacto", heroe: { ...h }, anterior });
      }
      operaciones.push({ op: "ronda", activos: [{ ...h }], encendidos: 0 });
      cuenta.rondas++;
    }
    hechas++;
    cuenta.cacerias++;
    yield { caceria: { combates, tablero: tableroJson(m), plano: m.plano, caza: registro, operaciones } };
  }
}
