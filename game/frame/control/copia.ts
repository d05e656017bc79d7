// Copies one duel record into another in place, reusing the target's nested
// objects, so snapshots and replays do not allocate once warmed up.
import type { DueloCnosos } from "../../rules";

type Plano = Record<string, unknown>;

function copiarPlano(destino: Plano, origen: Plano): void {
  for (const k in destino) if (!(k in origen)) destino[k] = undefined;
  for (const k in origen) {
    const v = origen[k];
    if (Array.isArray(v)) {
      const actual = destino[k];
      const lista = Array.isArray(actual) ? (actual as unknown[]) : (destino[k] = []);
      copiarLista(lista, v);
    } else if (v !== null && typeof v === "object") {
      const actual = destino[k];
      const dentro = actual !== null && typeof actual === "object" && !Array.isArray(actual) ? (actual as Plano) : (destino[k] = {});
      copiarPlano(dentro as Plano, v as Plano);
    } else {
      destino[k] = v;
    }
  }
}

function copiarLista(destino: unknown[], origen: unknown[]): void {
  if (destino.length > origen.length) destino.length = origen.length;
  for (let i = 0; i < origen.length; i++) {
    const v = origen[i];
    if (v !== null && typeof v === "object" && !Array.isArray(v)) {
      const actual = destino[i];
      const dentro = actual !== null && typeof actual === "object" && !Array.isArray(actual) ? (actual as Plano) : (destino[i] = {});
      copiarPlano(dentro as Plano, v as Plano);
    } else {
      destino[i] = v;
    }
  }
}

/** Makes `destino` equal to `origen` field for field; returns `destino`. */
export function copiarDuelo(destino: DueloCnosos, origen: DueloCnosos): DueloCnosos {
  copiarPlano(destino as unknown as Plano, origen as unknown as Plano);
  return destino;
}

/** A fresh deep copy (allocates: for a new snapshot slot only). */
export function clonarDuelo(origen: DueloCnosos): DueloCnosos {
  return copiarDuelo({} as DueloCnosos, origen);
}
