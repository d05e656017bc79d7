// The landscape pictures by theme, and the blank picture a builder fills.
import { H, W } from "../maze";
import { lienzo } from "./luz";

export type Imagenes = Record<string, CanvasImageSource>;

const nombreDelTema: Record<string, string> = { olimpo: "olimpo", bosque: "bosqueArtemisa", hades: "hades" };

/** The theme's landscape; an unknown theme reads as Olympus. */
export function paisajeDe(imagenes: Imagenes, tema: string): CanvasImageSource | null {
  return imagenes[nombreDelTema[tema] ?? "olimpo"] ?? imagenes.olimpo ?? null;
}

/** The Olympus landscape, which lends the forest its pond and every theme its temple. */
export function olimpoDe(imagenes: Imagenes): CanvasImageSource | null {
  return imagenes.olimpo ?? null;
}

/** A new 1672 × 941 picture and its context, ready to paint an opaque background into. */
export function nuevoFondo(): { lienzo: HTMLCanvasElement; g: CanvasRenderingContext2D } {
  const superficie = lienzo(W, H);
  const g = superficie.getContext("2d")!;
  return { lienzo: superficie, g };
}
