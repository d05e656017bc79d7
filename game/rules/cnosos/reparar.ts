// Puts sane values back into a damaged record (a bad save, a bad peer) so that a
// step never throws and never spreads NaN. A sound record is left untouched.
import { artes, esArte, esAccionHeroe, esAccionMinotauro } from "./tablas";
import { nuevoHeroe, nuevoMinotauro, type DueloCnosos } from "./registro";

// Far beyond any value a real duel reaches (the seed is below 2^32), yet small
// enough that no product in a step can overflow.
const LIMITE = 1e12;

type Campos = Record<string, unknown>;

function sano(v: unknown): boolean {
  return typeof v === "number" && Math.abs(v) <= LIMITE;
}

function numero(o: Campos, k: string, inicial: number): void {
  if (!sano(o[k])) o[k] = inicial;
}

/** A field that may be absent; when present, or when required, it must be sound. */
function opcional(o: Campos, k: string, inicial: number, requerido: boolean): void {
  const v = o[k];
  if (v === undefined ? requerido : !sano(v)) o[k] = inicial;
}

function repararHeroe(h: Campos): void {
  numero(h, "x", -1.85);
  numero(h, "z", 0.64);
  numero(h, "y", 0);
  numero(h, "a", 1.91);
  numero(h, "paso", 0);
  numero(h, "vel", 0);
  if (!esAccionHeroe(h.accion)) h.accion = "";
  numero(h, "f", 0);
  numero(h, "largo", 1);
  numero(h, "aire", 0);
  numero(h, "cadena", 0);
  numero(h, "hilo", 0);
  numero(h, "cubre", 0);
  numero(h, "parada", 0);
  numero(h, "replica", 0);
  numero(h, "inv", 0);
  numero(h, "carga", 0);
  numero(h, "cola", 0);
  numero(h, "margen", 0);
  numero(h, "recarga", 0);
  numero(h, "prev", 0);
  const a = h.accion;
  opcional(h, "direccion", 0, a === "paso" || a === "herida" || a === "rota");
  opcional(h, "alturaPicado", 0, a === "picado");
  opcional(h, "enfriar", 0, false);
}

function repararMinotauro(b: Campos, h: Campos): void {
  numero(b, "x", 1.68);
  numero(b, "z", -0.39);
  numero(b, "a", -1.29);
  numero(b, "paso", 0);
  numero(b, "vel", 0);
  const accion = b.accion;
  const ataca = esArte(accion);
  if (!esAccionMinotauro(accion)) b.accion = "acecho";
  numero(b, "f", 0);
  numero(b, "largo", 55);
  numero(b, "rumbo", -1);
  numero(b, "daño", 0);
  const fila = ataca ? artes[accion] : null;
  opcional(b, "inicio", fila ? fila[0] : 0, ataca);
  opcional(b, "activo", fila ? fila[1] : 0, ataca);
  opcional(b, "tx", h.x as number, ataca);
  opcional(b, "tz", h.z as number, ataca);
  opcional(b, "ox", b.x as number, ataca);
  opcional(b, "oz", b.z as number, ataca);
}

// Records this module has already checked and since only written sound values
// into. Bad data arrives as new objects (a parsed save, a room message), so a
// record is checked field by field once, not on every one of its steps; a
// record changed in place by its holder after that is trusted.
const vistos = new WeakSet<object>();
// Usually one duel is stepped many times in a row: skip even the set lookup.
let ultimo: object | null = null;

export function reparar(d: DueloCnosos): void {
  if (d === ultimo) return;
  ultimo = d;
  if (vistos.has(d)) return;
  vistos.add(d);
  const o = d as unknown as Campos;
  numero(o, "t", 0);
  if (!sano(o.semilla) || d.semilla >>> 0 !== d.semilla) d.semilla = Number(o.semilla) >>> 0;
  numero(o, "vida", 100);
  numero(o, "vigor", 500);
  numero(o, "energia", 100);
  numero(o, "furia", 0);
  numero(o, "combo", 0);
  numero(o, "racha", 0);
  numero(o, "mejor", 0);
  numero(o, "romper", 0);
  numero(o, "orden", 0);
  numero(o, "espera", 0);
  numero(o, "parar", 0);
  numero(o, "lento", 0);
  numero(o, "fin", 0);
  numero(o, "sec", 0);
  // A list is no fighter: its fields would be lost the next time the record is saved or sent.
  if (d.h === null || typeof d.h !== "object" || Array.isArray(d.h)) d.h = nuevoHeroe();
  if (d.b === null || typeof d.b !== "object" || Array.isArray(d.b)) d.b = nuevoMinotauro();
  if (!Array.isArray(d.eventos)) d.eventos = [];
  repararHeroe(d.h as unknown as Campos);
  repararMinotauro(d.b as unknown as Campos, d.h as unknown as Campos);
}
