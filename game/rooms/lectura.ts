// What the room sends, read defensively: anything of the wrong type or out of
// range takes its default or makes the whole message unusable, never throws.
import { personajes, type Heroe } from "../maze";
import { esCodigo } from "./codigo";

type Datos = Record<string, unknown>;

/** A player as the room describes him, plus what this client keeps of him. */
export interface Jugador {
  id: number;
  marca: number;
  nombre: string;
  heroe: Heroe;
  pos: number;
  conectado: boolean;
  muerto: boolean;
  cn: boolean;
  cuenta: number;
  hielo: number;
  otroHielo: number;
  puedeDesde: number;
  hasta: number;
  otroHasta: number;
  luz: boolean;
  giro: 1 | -1;
  desde: number | null;
  t: number;
  duracion: number;
}

export interface Inicio {
  codigo: string;
  token: string;
  turno: number;
  yo: number;
  dueno: number | null;
  zeus: number | null;
  recarga: number;
  jugadores: Jugador[];
  partida: Datos;
  motivo: string;
  puedeEscribir: boolean;
}

export interface Equipo {
  jugadores: Jugador[];
  dueno: number | null;
  zeus: number | null;
  recarga: number;
}

export interface Sesion {
  tipo: "volver";
  codigo: string;
  token: string;
}

const largoNombre = 16;
const largoToken = 512;

function esObjeto(v: unknown): v is Datos {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

function entero(v: unknown, min: number, max: number): number | null {
  return typeof v === "number" && Number.isInteger(v) && v >= min && v <= max ? v : null;
}

function duracion(v: unknown): number {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.min(v, 3_600_000) : 0;
}

function cuenta(v: unknown): number {
  if (v === -1) return -1;
  return duracion(v);
}

function nombre(v: unknown, id: number): string {
  const texto = typeof v === "string" ? Array.from(v).slice(0, largoNombre).join("").trim() : "";
  return texto || `Héroe ${id + 1}`;
}

/** A JSON text message: an object with a text `tipo`, or null. */
export function leerMensaje(texto: unknown): (Datos & { tipo: string }) | null {
  if (typeof texto !== "string") return null;
  let datos: unknown;
  try {
    datos = JSON.parse(texto);
  } catch {
    return null;
  }
  return esObjeto(datos) && typeof datos.tipo === "string" ? (datos as Datos & { tipo: string }) : null;
}

/**
 * The player list: at most one record per slot, slots 0–3, in the room's order.
 * Durations become deadlines on the monotonic clock `ahora`.
 */
export function leerJugadores(lista: unknown, ahora: number, anteriores: readonly Jugador[] = []): Jugador[] {
  if (!Array.isArray(lista)) return [];
  const vistos = new Set<number>();
  const jugadores: Jugador[] = [];
  for (const crudo of lista) {
    if (!esObjeto(crudo)) continue;
    const id = entero(crudo.id, 0, 3);
    if (id === null || vistos.has(id)) continue;
    const marca = typeof crudo.marca === "number" && Number.isFinite(crudo.marca) && crudo.marca !== 0 ? crudo.marca : null;
    if (marca === null) continue;
    vistos.add(id);
    const c = cuenta(crudo.cuenta);
    const hielo = duracion(crudo.hielo);
    const otroHielo = duracion(crudo.otroHielo);
    // what hero messages told us survives a new list for the same person
    const antes = anteriores.find((j) => j.id === id && j.marca === marca);
    const pos = entero(crudo.pos, 0, 65535) ?? antes?.pos ?? -1;
    jugadores.push({
      id,
      marca,
      nombre: nombre(crudo.nombre, id),
      heroe: personajes.includes(crudo.heroe as Heroe) ? (crudo.heroe as Heroe) : personajes[0],
      pos,
      conectado: crudo.conectado === true,
      muerto: crudo.muerto === true,
      cn: crudo.cn === true || crudo.cn === 1,
      cuenta: c,
      hielo,
      otroHielo,
      puedeDesde: c > 0 ? ahora + c : c === -1 ? Infinity : 0,
      hasta: ahora + hielo,
      otroHasta: ahora + otroHielo,
      luz: antes?.luz ?? true,
      giro: antes?.giro ?? 1,
      desde: antes && antes.pos === pos ? antes.desde : null,
      t: antes && antes.pos === pos ? antes.t : 0,
      duracion: antes && antes.pos === pos ? antes.duracion : 0,
    });
    if (jugadores.length === 4) break;
  }
  return jugadores;
}

function slot(v: unknown): number | null {
  return entero(v, 0, 3);
}

/** The team part of "equipo" (and of "inicio"). */
export function leerEquipo(m: Datos, ahora: number, anteriores: readonly Jugador[] = []): Equipo {
  return {
    jugadores: leerJugadores(m.jugadores, ahora, anteriores),
    dueno: slot(m.dueno),
    zeus: slot(m.zeus),
    recarga: duracion(m.recarga),
  };
}

/** "inicio", or null when it cannot be played: no code, token, round, own slot or game. */
export function leerInicio(m: Datos, ahora: number, anteriores: readonly Jugador[] = []): Inicio | null {
  const turno = entero(m.turno, 0, 255);
  const yo = slot(m.yo);
  if (!esCodigo(m.codigo) || turno === null || yo === null || !esObjeto(m.partida)) return null;
  if (typeof m.token !== "string" || m.token.length === 0 || m.token.length > largoToken) return null;
  const equipo = leerEquipo(m, ahora, anteriores);
  if (!equipo.jugadores.some((j) => j.id === yo)) return null;
  return {
    codigo: m.codigo,
    token: m.token,
    turno,
    yo,
    ...equipo,
    partida: m.partida,
    motivo: typeof m.motivo === "string" ? m.motivo : "",
    puedeEscribir: m.puedeEscribir === true,
  };
}

/** The stored rejoin of this tab, or null. */
export function leerSesion(texto: string | null): Sesion | null {
  const m = leerMensaje(texto);
  if (!m || m.tipo !== "volver" || !esCodigo(m.codigo)) return null;
  if (typeof m.token !== "string" || m.token.length === 0 || m.token.length > largoToken) return null;
  return { tipo: "volver", codigo: m.codigo, token: m.token };
}

/** The round of a round-bound message, or null. */
export function leerTurno(m: Datos): number | null {
  return entero(m.turno, 0, 255);
}
