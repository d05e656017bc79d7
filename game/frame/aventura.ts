// The adventure interface: hunt clock, encounters and the hunt on the map.
// Until the hunt exists: always in the maze, never busy, drawing nothing.
import type { Pixel } from "../maze";

export const aventura = {
  iniciar: (): void => {},
  preparar: (): void => {},
  contacto: (_movio: boolean, _anterior: number): void => {},
  animar: (_ahora: number, _ms: number): void => {},
  recibir: (_caza: unknown, _efecto: unknown): void => {},
  pasoDeSala: (_ids: number[], _cerca: unknown): void => {},
  tecla: (_e: KeyboardEvent): void => {},
  equipo: (): void => {},
  habilitar: (_si: boolean): void => {},
  mensaje: (_nombre: string, _texto: string): void => {},
  ocupado: (): boolean => false,
  entrenando: (): boolean => false,
  tocar: (_x: number, _y: number, _s: number): number | null => null,
  escudo: (_g: CanvasRenderingContext2D, _lejano: boolean): void => {},
  insignia: (_g: CanvasRenderingContext2D, _p: Pixel, _t: number, _signo: number, _mini: boolean, _s: number): void => {},
  dibujar: (_g: CanvasRenderingContext2D, _p: Pixel, _t: number, _mini: boolean, _s: number): void => {},
};
