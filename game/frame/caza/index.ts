// The adventure interface: the document's side of the hunt.
import { conectarCaza, dibujosDeCaza, escudo, insignia, type Posicion } from "../../map";
import { grupo } from "../../rooms";
import { elemento } from "../vista/elementos";
import { conectarAventura } from "./acceso";
import { animar, contacto, pasoDeSala, preparar, recibir } from "./juego";
import { Control } from "./mando";
import { fuenteDeCaza, tocar } from "./mapa";
import { habilitar, mensaje, prepararOlimpo, recolocarMensaje } from "./olimpo";
import { actuar, seguir, tecla } from "./ordenes";
import { entrenando, entrenar, terminarPractica } from "./practica";
import { presentar } from "./encuentro";
import { caza } from "./registro";

function alClic(id: string, accion: () => void): void {
  elemento(id).addEventListener("click", accion);
}

function iniciar(): void {
  const d = elemento<HTMLDialogElement>("encuentro");
  alClic("luchar", () => actuar("empezar"));
  alClic("seguirDuelo", seguir);
  alClic("repetirDuelo", entrenar);
  alClic("finPractica", terminarPractica);
  alClic("entrenar", entrenar);
  alClic("abandonar", () => (grupo as { salir?: () => void }).salir?.());
  // the encounter follows the hunt, never the Escape key
  d.addEventListener("cancel", (e) => e.preventDefault());
  d.addEventListener("close", () => {
    const c = caza();
    if (c && c.fase !== "laberinto" && !d.open) queueMicrotask(() => caza()?.fase !== "laberinto" && presentar());
  });
  prepararOlimpo();
  conectarCaza(fuenteDeCaza);
  Control.iniciar();
}

function ocupado(): boolean {
  const c = caza();
  return c !== null && c.fase !== "laberinto";
}

function dibujar(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, s: number): void {
  dibujosDeCaza.dibujar(g, p, t, mini, s);
}

export const aventura = {
  iniciar,
  preparar,
  contacto,
  animar,
  recibir,
  pasoDeSala,
  tecla,
  equipo: (): void => {
    if (ocupado()) presentar();
    else recolocarMensaje();
  },
  habilitar,
  mensaje,
  ocupado,
  entrenando,
  tocar,
  // reached at the call, so a module that stands in for the map need not offer them
  escudo: (g: CanvasRenderingContext2D, lejano: boolean): void => escudo(g, lejano),
  insignia: (g: CanvasRenderingContext2D, p: Posicion, t: number, signo: number, mini: boolean, s: number): void => insignia(g, p, t, signo, mini, s),
  dibujar,
};

conectarAventura(aventura);
