// The alert line about minotaurs and shields: what it says and when it shows.
// Pure: the page writes what `lineaDeAlerta` decides.

export interface DatosAlerta {
  /** A minotaur is near the hero (the hunt's own flag). */
  cerca: boolean;
  /** Shields the local player carries. */
  escudos: number;
  /** Shields lying on the floor. */
  enSuelo: number;
  /** Minotaurs in the maze. */
  bestias: number;
  /** An encounter or an end is on show. */
  ocupado: boolean;
  /** The local player cannot move (Zeus, fallen, frozen). */
  inmovil: boolean;
  luz: boolean;
  ganada: boolean;
  /** Now and the end of the hint time after set-up, on the same clock. */
  ahora: number;
  plazo: number;
}

export interface LineaAlerta {
  visible: boolean;
  texto: string;
  peligro: boolean;
}

export function textoAlerta(cerca: boolean, escudos: number, enSuelo: number): string {
  if (cerca) return "¡Minotauro cerca!  ·  Escudos · " + escudos;
  if (escudos > 0) return "Escudos · " + escudos;
  if (enSuelo > 0) return "Buscá el escudo celeste";
  return "Evitá a los Minotauros";
}

export function lineaDeAlerta(d: DatosAlerta): LineaAlerta {
  const texto = textoAlerta(d.cerca, d.escudos, d.enSuelo);
  const nadaEnJuego = d.bestias === 0 && d.enSuelo === 0 && d.escudos === 0;
  const sinMotivo = !d.cerca && d.escudos === 0 && d.ahora >= d.plazo;
  const visible = !d.ocupado && !d.inmovil && d.luz && !d.ganada && !nadaEnJuego && !sinMotivo;
  return { visible, texto, peligro: visible && d.cerca };
}
