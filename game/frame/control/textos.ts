// Every text of the duel panel that depends on the record: the hint, the
// phase, the accent line, the sounds of the events. Pure.
import type { DueloCnosos, EventoCnosos } from "../../rules";

/** Display names of the minotaur's attacks. */
export const acciones: Readonly<Record<string, string>> = Object.freeze({
  hacha: "Hachazo",
  barrido: "Doble corte",
  vuelta: "Barrido bajo",
  cuernos: "Embestida",
  salto: "Caída brutal",
  sismo: "Onda sísmica",
});

/** Sound of each duel event; other events are silent. */
export const ecos: Readonly<Record<string, string>> = Object.freeze({
  rugido: "rugido",
  alerta: "pisada",
  temblor: "derrumbe",
  muro: "choque",
  ira: "rugido",
  filo: "filo",
  bloqueo: "metal",
  desvio: "metal",
  critico: "rotura",
  acierto: "golpe",
  relampago: "trueno",
  llamada: "flash",
  impacto: "choque",
  quiebre: "rotura",
  evadir: "girar",
  brinco: "paso",
  justo: "flash",
  aire: "corte",
  fractura: "cristal",
  cargar: "abrir",
});

/** Accent text of duel events. */
export const acentos: Readonly<Record<string, string>> = Object.freeze({
  justo: "Esquiva perfecta",
  desvio: "Desvío perfecto",
  fractura: "¡Guardia rota!",
  salto: "¡Por encima!",
  ira: "Furia del Minotauro",
  quiebre: "Sin defensa",
  fatiga: "Agotado",
  bloqueo: "Bloqueo",
  relampago: "Trueno de Zeus",
});

function propio<T>(tabla: Readonly<Record<string, T>>, k: string): T | undefined {
  return Object.prototype.hasOwnProperty.call(tabla, k) ? tabla[k] : undefined;
}

export function ecoDe(tipo: string): string | undefined {
  return propio(ecos, tipo);
}

const consejos: Readonly<Record<string, string>> = Object.freeze({
  salto: "Esquivá",
  vuelta: "Saltá",
  sismo: "Saltá",
  cuernos: "Esquivá o desviá",
});

export function faseDe(d: DueloCnosos): string {
  return d.furioso ? "II  ·  Furia" : "I  ·  El guardián";
}

/** The accent of the newest event under 42 steps old that has one; empty after the knock-out. */
export function acentoDe(d: DueloCnosos): string {
  if (d.fin > 0) return "";
  const lista: readonly EventoCnosos[] = Array.isArray(d.eventos) ? d.eventos : [];
  for (let k = lista.length - 1; k >= 0; k--) {
    const e = lista[k];
    if (!e || d.t - e.t >= 42) continue;
    const texto = propio(acentos, e.tipo);
    if (texto) return texto;
  }
  return "";
}

export interface Amenaza {
  texto: string;
  /** The bar's fill, 0 to 1. */
  nivel: number;
  /** Not a threat: an opening for the hero. */
  ventaja: boolean;
}

function limitar(v: number): number {
  return Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0;
}

function esArte(accion: string): boolean {
  return Object.prototype.hasOwnProperty.call(acciones, accion);
}

/** The hint over the buttons, or null when hidden. */
export function amenazaDe(d: DueloCnosos, destino: Amenaza): Amenaza | null {
  if (d.fin > 0) return null;
  const h = d.h;
  const b = d.b;
  if (h.accion === "trueno") return poner(destino, "Trueno de Zeus", Math.min(1, h.f / 27), true);
  const inicio = b.inicio ?? 0;
  if (esArte(b.accion) && b.f < inicio) {
    const consejo = propio(consejos, b.accion) ?? "Bloqueá";
    return poner(destino, acciones[b.accion] + "  ·  " + consejo, b.f / inicio, false);
  }
  if (h.replica > 0) return poner(destino, "¡Contraatacá!", h.replica / 59, true);
  if (b.accion === "aturdido" || b.accion === "abierto") return poner(destino, "¡Vulnerable!", 1 - b.f / (b.largo || 1), true);
  if (h.accion === "tensar") {
    return poner(destino, h.carga >= 28 ? "¡Soltá el ciclón!" : "Cargando…", Math.min(1, h.carga / 28), true);
  }
  return null;
}

function poner(a: Amenaza, texto: string, nivel: number, ventaja: boolean): Amenaza {
  a.texto = texto;
  a.nivel = limitar(nivel);
  a.ventaja = ventaja;
  return a;
}

export interface Contexto {
  practica: boolean;
  propio: boolean;
  activo: boolean;
  conectado: boolean;
  enSala: boolean;
  escudos: number;
  nombre: string;
}

export function claseDe(c: Contexto): string {
  if (c.practica) return "Entrenamiento libre";
  return c.propio ? "Duelo en las ruinas" : "En combate · " + c.nombre;
}

export function pulsoDe(c: Contexto): string {
  if (!c.activo) return c.conectado ? "Esperando a " + c.nombre + "…" : "Reconectando…";
  if (c.practica) return "Probá tus movimientos sin perder escudos ni avance.";
  if (c.enSala) return "El equipo te espera. Entrá antes de un minuto para evitar la derrota.";
  return c.escudos > 0 ? "Vencé para conservar tus escudos." : "Sin escudos, solo te salva la victoria.";
}

export function estadoPeleasDe(incompatible: boolean, peleas: boolean): string {
  if (incompatible) return "En esta sala hay una versión anterior. Se juega con escudos.";
  return peleas
    ? "Si vencés, eliminás al Minotauro. Si perdés, un escudo te salva."
    : "Si te atrapa, perdés un escudo. Sin escudos termina la partida.";
}
