// The hunt's own state in the document, one record for the document's life.
import type { Arena } from "../../ruinas";

export interface EstadoAventura {
  /** The duel arena on show, or null. */
  arena: Arena | null;
  /** Minotaur points before their last move, and the time of that move. */
  camino: number[];
  ultimo: number;
  /** Until when the hint about shields and minotaurs shows without danger. */
  plazo: number;
  /** Timer that hides the team message. */
  anuncio: ReturnType<typeof setTimeout> | null;
  /** The phase last shown; "humo" while a capture is shown on the map. */
  ultimaFase: string;
  /** Arena clock, seconds. */
  tiempo: number;
  /** Until when the shield-loss ring is drawn around the own hero. */
  impacto: number;
  /** During a practice fight, the real hunt record kept aside. */
  practica: unknown | null;
  /** The alert line as last written, so unchanged text touches nothing. */
  alerta: { visible: boolean; texto: string; peligro: boolean } | null;
  /** The altar glow inside the dialog already shown for this win. */
  brilloFinal: boolean;
}

const estado: EstadoAventura = {
  arena: null,
  camino: [],
  ultimo: 0,
  plazo: 0,
  anuncio: null,
  ultimaFase: "",
  tiempo: 0,
  impacto: 0,
  practica: null,
  alerta: null,
  brilloFinal: false,
};

export function aventuraEstado(): EstadoAventura {
  return estado;
}
