// Zeus's controls and powers as the document shows them. Until they exist:
// no Zeus, no drag, nothing drawn.
import type { Pixel } from "../maze";

export const deidad = {
  posiciones: [] as { x: number; y: number; rotulo?: { x: number; y: number; ancho: number; alto: number } }[],
  iniciar: (): void => {},
  actualizar: (_sala: unknown): void => {},
  refrescar: (_ahora: number): void => {},
  evento: (_sala: unknown, _efecto: unknown, _caza: unknown): void => {},
  tomar: (_e: PointerEvent | MouseEvent): void => {},
  marcar: (_g: CanvasRenderingContext2D, _jugador: unknown, _pos: Pixel, _s: number): void => {},
  dibujar: (_g: CanvasRenderingContext2D, _s: number): void => {},
  cancelar: (): void => {},
  moviendo: (_id: number): boolean => false,
  arrastrando: (): boolean => false,
};
