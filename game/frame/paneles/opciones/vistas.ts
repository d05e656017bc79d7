// The small pictures on the hero, landscape and sky buttons, drawn once.
import { figura, luzDeAltar } from "../../../map";
import { escena } from "../../juego/estado";
import { imagenDelTema } from "../../juego/presentar";
import type { Tema } from "../../../maze";

function pincel(boton: HTMLElement): CanvasRenderingContext2D | null {
  return boton.querySelector("canvas")?.getContext("2d") ?? null;
}

/** The hero standing still, four times its map size. */
export function vistaHeroe(boton: HTMLElement, heroe: string): void {
  const g = pincel(boton);
  if (!g) return;
  g.save();
  g.translate(68, 132);
  g.scale(4, 4);
  figura(g, 0, 0, heroe);
  g.restore();
}

/** A view of the first altar, where no path under the fog shows. */
export function vistaPaisaje(boton: HTMLElement, tema: Tema): void {
  const g = pincel(boton);
  const imagen = document.getElementById(imagenDelTema[tema]) as HTMLImageElement | null;
  if (!g || !imagen) return;
  g.drawImage(imagen, 75, 608, 340, 198, 0, 0, g.canvas.width, g.canvas.height);
}

/** An unlit altar's light as each dark-area style shows it. */
export function vistaCielo(boton: HTMLElement, cielo: string): void {
  const g = pincel(boton);
  if (!g) return;
  g.save();
  g.translate(69, 44);
  g.scale(1.66, 1.66);
  luzDeAltar(g, cielo === "nubes" ? escena().nube : null, 0.65);
  g.restore();
}
