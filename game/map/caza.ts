// Hunt pieces on the map (minotaurs, shields, the shield badge) in the scene's
// drawing order. The hunt hands over what to draw through `conectarCaza`;
// until it does, nothing is drawn and no shield is carried.
import { escudo, insignia } from "./caceria/escudo";
import { dibujarCaza, type EscenaDeCaza } from "./caceria/piezas";
import type { Posicion } from "./heroe";

export interface DibujosDeCaza {
  dibujar(g: CanvasRenderingContext2D, p: Posicion, t: number, mini: boolean, escala: number): void;
  insignia(g: CanvasRenderingContext2D, p: Posicion, t: number, signo: number, mini: boolean, escala: number): void;
  /** the shield at the origin, as a picked-up shield rises out of its burst */
  escudo(g: CanvasRenderingContext2D, lejano: boolean): void;
  /** Shields the own hero carries (the badge shows beside him when there are any). */
  escudos(): number;
  /** Where the shields on the ground and the minotaurs stand (they pulse and breathe in place). */
  lugares(): { x: number; y: number }[];
}

export interface FuenteDeCaza {
  /** What to draw now, or null when there is no hunt or it is won. */
  escena(): EscenaDeCaza | null;
  escudos(): number;
}

let fuente: FuenteDeCaza | null = null;

export function conectarCaza(nueva: FuenteDeCaza): void {
  fuente = nueva;
}

export const dibujosDeCaza: DibujosDeCaza = {
  dibujar: (g, p, t, mini, escala) => {
    const e = fuente?.escena();
    if (e) dibujarCaza(g, e, p, t, mini, escala);
  },
  insignia,
  escudo,
  escudos: () => fuente?.escudos() ?? 0,
  lugares: () => {
    const e = fuente?.escena();
    if (!e) return [];
    return [...e.espadas, ...e.bestias].map((id) => e.punto(id)).filter((p): p is { x: number; y: number } => p !== undefined);
  },
};
