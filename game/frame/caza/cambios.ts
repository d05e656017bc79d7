// Shields picked up and spent, found by comparing a record with the counts it
// had before, and the notice that tells the player. Pure.

export interface CuentaEscudos {
  armado: number;
  bloqueos: number;
}

export type CambioEscudos = "gastado" | "recogido" | null;

function numero(v: unknown): number {
  return typeof v === "number" && Number.isInteger(v) && v > 0 ? v : 0;
}

/** Reads the two counts of a record that may be damaged. */
export function cuentaEscudos(c: { armado?: unknown; bloqueos?: unknown } | null | undefined): CuentaEscudos {
  return { armado: numero(c?.armado), bloqueos: numero(c?.bloqueos) };
}

/** A spent shield wins over a picked one: a block in the same change is what the player must hear. */
export function compararEscudos(antes: CuentaEscudos, despues: CuentaEscudos): CambioEscudos {
  if (despues.bloqueos > antes.bloqueos) return "gastado";
  if (despues.armado > antes.armado) return "recogido";
  return null;
}

export interface QuienCambio {
  /** The player concerned is the local one (always outside a room). */
  propio: boolean;
  /** His name, when the room knows it. */
  nombre?: string | null;
  /** Shields he has left (spent) or now carries (picked up). */
  escudos: number;
  /** The shield went to a lightning bolt of Zeus. */
  rayo?: boolean;
}

export const duracionGastado = 2150;
export const duracionRecogido = 1700;

export function textoCambio(cambio: Exclude<CambioEscudos, null>, q: QuienCambio): string {
  if (cambio === "gastado") {
    const nombre = q.nombre || "un compañero";
    const causa = q.rayo
      ? q.propio
        ? "Un rayo te quitó un escudo."
        : nombre + " perdió un escudo por el rayo."
      : q.propio
        ? "¡El escudo te salvó!"
        : "El escudo protegió a " + nombre + ".";
    return causa + " " + (q.escudos > 0 ? "Escudos restantes · " + q.escudos : "Sin escudos.");
  }
  const quien = q.propio ? "¡Escudo recogido!" : (q.nombre || "Un héroe") + " recogió un escudo.";
  return quien + "  ·  Escudos · " + q.escudos;
}
