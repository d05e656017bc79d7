// Hunt pieces on the map (minotaurs, shields, the shield badge). The hunt
// fills these in with its own drawings; until it does, nothing is drawn.
import type { Posicion } from "./heroe";

export interface DibujosDeCaza {
  dibujar(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void;
  insignia(g: CanvasRenderingContext2D, p: Posicion, t: number, signo: number, mini: boolean, escala: number): void;
  /** the shield at the origin, as a picked-up shield rises out of its burst */
  escudo(g: CanvasRenderingContext2D, lejano: boolean): void;
}

export const dibujosDeCaza: DibujosDeCaza = {
  dibujar: () => {},
  insignia: () => {},
  escudo: () => {},
};
