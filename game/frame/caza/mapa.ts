// What the map draws of the hunt and where a pointer may aim at a shield.
import { tocarEscudo, type EscenaDeCaza, type FuenteDeCaza } from "../../map";
import { movimientoReducido } from "../anfitrion/anfitrion";
import { deidad } from "../zeus/deidad";
import { hayPartida, partida } from "../juego/estado";
import { aventuraEstado } from "./estado";
import { caza, reglas } from "./registro";
import { idPropio } from "./vecinos";

function punto(id: number): { x: number; y: number } | undefined {
  return partida().puntos.get(id);
}

function visible(id: number): boolean {
  return partida().visible(id);
}

// One record reused every frame: drawing allocates nothing per frame.
const vista: EscenaDeCaza = {
  espadas: [],
  bestias: [],
  cerca: false,
  camino: [],
  ultimo: 0,
  impacto: 0,
  ahora: 0,
  reducido: movimientoReducido,
  punto,
  visible,
  arrastrado: (id) => deidad.moviendo(id),
};

export const fuenteDeCaza: FuenteDeCaza = {
  escena(): EscenaDeCaza | null {
    const c = caza();
    if (!c || c.ganada === true) return null;
    const a = aventuraEstado();
    vista.espadas = Array.isArray(c.espadas) ? c.espadas : [];
    vista.bestias = Array.isArray(c.bestias) ? c.bestias : [];
    vista.cerca = c.cerca === true;
    vista.camino = a.camino;
    vista.ultimo = a.ultimo;
    vista.impacto = a.impacto;
    vista.ahora = performance.now();
    return vista;
  },
  escudos(): number {
    const c = caza();
    return c ? reglas.escudos(c, idPropio()) : 0;
  },
};

/** The point of a shield at map position (x, y), or null. */
export function tocar(x: number, y: number, s: number): number | null {
  const c = caza();
  if (!c || !hayPartida() || !Array.isArray(c.espadas)) return null;
  const p = partida();
  return tocarEscudo({ luz: p.luz, espadas: c.espadas, punto, visible }, x, y, s);
}
