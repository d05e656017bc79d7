// The adventure interface: hunt clock, encounters and the hunt on the map.
// Until the hunt exists: always in the maze, drawing nothing; only practice
// fights run, through the duel controller.
import type { Pixel } from "../maze";
import { Control } from "./control";
import { ensayo } from "./control/ensayo";

export const aventura = {
  iniciar: (): void => {
    Control.iniciar();
    ensayo.iniciar();
  },
  preparar: (): void => {},
  contacto: (_movio: boolean, _anterior: number): void => {},
  animar: (ahora: number, ms: number): void => ensayo.animar(ahora, ms),
  recibir: (_caza: unknown, _efecto: unknown): void => {},
  pasoDeSala: (_ids: number[], _cerca: unknown): void => {},
  tecla: (e: KeyboardEvent): void => ensayo.tecla(e),
  equipo: (): void => {},
  habilitar: (_si: boolean): void => {},
  mensaje: (_nombre: string, _texto: string): void => {},
  ocupado: (): boolean => ensayo.ocupado(),
  entrenando: (): boolean => ensayo.ocupado(),
  tocar: (_x: number, _y: number, _s: number): number | null => null,
  escudo: (_g: CanvasRenderingContext2D, _lejano: boolean): void => {},
  insignia: (_g: CanvasRenderingContext2D, _p: Pixel, _t: number, _signo: number, _mini: boolean, _s: number): void => {},
  dibujar: (_g: CanvasRenderingContext2D, _p: Pixel, _t: number, _mini: boolean, _s: number): void => {},
};
