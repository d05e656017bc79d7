// Reading the size and amount fields of the options panel. Pure: it gets the
// fields' texts and the running game's size and amounts.
import { limitesAventura, medidasValidas, tamanos, type Limite, type Opciones } from "../../../maze";

export type NombreTamano = "pequeno" | "mediano" | "grande" | "propio";
const nombresTamano: readonly NombreTamano[] = ["pequeno", "mediano", "grande", "propio"];

/** A size button's name as the page gives it; anything else is the middle size. */
export function leerTamano(texto: string | undefined): NombreTamano {
  return nombresTamano.find((n) => n === texto) ?? "mediano";
}

/** Texts of the five number fields, as the page reads them. */
export interface Campos {
  filas: string;
  columnas: string;
  minotauros: string;
  altares: string;
  escudos: string;
}

/** The size and amounts waiting for a restart. */
export interface Medidas {
  filas: number;
  columnas: number;
  opciones: Opciones;
  cambios: boolean;
}

/** What the panel compares against: the running game's board and amounts. */
export interface Actual {
  filas: number;
  columnas: number;
  opciones: Opciones;
}

/** An empty field reads as not-a-number, never as 0. */
export function leerNumero(texto: string): number {
  return texto.trim() === "" ? NaN : Number(texto);
}

function cabe(valor: number, limite: Limite): boolean {
  return Number.isInteger(valor) && valor >= limite.minimo && valor <= limite.maximo;
}

/** The measures the fields ask for, or null when any field is out of its bounds. */
export function medirCampos(campos: Campos, actual: Actual): Medidas | null {
  const filas = leerNumero(campos.filas);
  const columnas = leerNumero(campos.columnas);
  const opciones: Opciones = {
    minotauros: leerNumero(campos.minotauros),
    altares: leerNumero(campos.altares),
    espadas: leerNumero(campos.escudos),
  };
  if (!medidasValidas(filas, columnas)) return null;
  const claves = Object.keys(limitesAventura) as (keyof Opciones)[];
  if (!claves.every((k) => cabe(opciones[k], limitesAventura[k]))) return null;
  const cambios = claves.some((k) => opciones[k] !== actual.opciones[k]);
  return { filas, columnas, opciones, cambios };
}

/** The named size with these rows and columns, or "propio". */
export function tamanoDe(filas: number, columnas: number): NombreTamano {
  for (const [nombre, m] of Object.entries(tamanos)) {
    if (m.filas === filas && m.columnas === columnas) return nombre as NombreTamano;
  }
  return "propio";
}

export function mismoTamano(medidas: { filas: number; columnas: number }, actual: Actual): boolean {
  return medidas.filas === actual.filas && medidas.columnas === actual.columnas;
}

/** "Listo" turns into "Crear laberinto" once the fields ask for another game. */
export function rotuloListo(medidas: Medidas | null, actual: Actual): string {
  return medidas && (medidas.cambios || !mismoTamano(medidas, actual)) ? "Crear laberinto" : "Listo";
}

export type Decision = { tipo: "nada" } | { tipo: "cerrar" } | { tipo: "confirmar"; modo: "azar" | "cantidad" | "tamano"; medidas: Medidas };

/** What "Listo" (azar false) or "Laberinto al azar" (azar true) does with these measures. */
export function decidir(medidas: Medidas | null, actual: Actual, azar: boolean): Decision {
  if (!medidas) return { tipo: "nada" };
  if (azar) return { tipo: "confirmar", modo: "azar", medidas };
  if (!mismoTamano(medidas, actual)) return { tipo: "confirmar", modo: "tamano", medidas };
  return medidas.cambios ? { tipo: "confirmar", modo: "cantidad", medidas } : { tipo: "cerrar" };
}
