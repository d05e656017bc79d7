// Local storage that never throws: a refused read gives nothing, a refused
// write reports false and play goes on.
import type { Lectura } from "./lecturaGuardada";

export function leer(clave: string): string | null {
  try {
    return localStorage.getItem(clave);
  } catch {
    return null;
  }
}

/** One read that tells a missing key from a read that failed. */
export function intentarLeer(clave: string): Lectura {
  try {
    const texto = localStorage.getItem(clave);
    return texto === null ? "nada" : { texto };
  } catch {
    return "fallo";
  }
}

export function escribir(clave: string, valor: string): boolean {
  try {
    localStorage.setItem(clave, valor);
    return true;
  } catch {
    return false;
  }
}

/** A write that counts only once it reads back: some storage refuses silently. */
export function escribirComprobando(clave: string, valor: string): boolean {
  return escribir(clave, valor) && leer(clave) === valor;
}
