// What the room keeps in storage: the last name typed, and this tab's rejoin.
// Storage refusals are ignored: the room works, it just forgets.
import { leerSesion, type Sesion } from "./lectura";

export const claveNombre = "heroes.nombre";
export const claveSesion = "heroes.sala.1";

export function nombreGuardado(): string {
  try {
    return localStorage.getItem(claveNombre) ?? "";
  } catch {
    return "";
  }
}

export function guardarNombre(nombre: string): void {
  try {
    localStorage.setItem(claveNombre, nombre);
  } catch {
    // a private window may refuse; the field keeps the name for now
  }
}

export function sesionGuardada(): Sesion | null {
  try {
    return leerSesion(sessionStorage.getItem(claveSesion));
  } catch {
    return null;
  }
}

export function guardarSesion(codigo: string, token: string): void {
  try {
    sessionStorage.setItem(claveSesion, JSON.stringify({ tipo: "volver", codigo, token }));
  } catch {
    // without it a reload starts outside the room
  }
}

export function olvidarSesion(): void {
  try {
    sessionStorage.removeItem(claveSesion);
  } catch {
    // nothing stored, nothing to forget
  }
}
