// Short effects that mark events: the coloured glow around the game area's
// edge, the burst at the event's point when the lantern shows it, the bolt
// onto a hero and the skull where one fell; and the farewell that holds the
// game while a defeat shows. Each player animates them on its own map.
import { aleatorio, type Partida, type Pixel } from "../maze";
import { dibujarCraneo, dibujarRayo } from "./efectosCaida";
import { colores, dibujarDestello, type Color } from "./efectosDestello";
import { motasDePolvo, puntosDelRayo, type Mota } from "./efectosGolpe";
import { movimientoReducido } from "./movimiento";

export { colores };

interface Destello {
  clase: "destello";
  color: Color;
  x: number;
  y: number;
  inicio: number;
  duracion: number;
}

interface Golpe {
  clase: "golpe";
  tipo: string;
  inicio: number;
  p: Pixel;
  rayo: Pixel[];
  polvo: Mota[];
  muerte: boolean;
  duracion: number;
}

const duracionDelBrillo: Readonly<Record<Color, number>> = { altar: 1480, ganar: 1220, perder: 1080 };
const vidaDelRayo = 570;
const antesDelCraneo = 100;

let eventos: (Destello | Golpe)[] = [];
let espera: ReturnType<typeof setTimeout> | null = null;
let fuente: () => Partida | null = () => null;

/** Where the effects read the running game (the hero's point, what the lantern shows). */
export function usarPartida(obtener: () => Partida | null): void {
  fuente = obtener;
}

function partidaActual(): Partida | null {
  try {
    return fuente();
  } catch {
    return null;
  }
}

function esColor(tipo: string): tipo is Color {
  return Object.hasOwn(colores, tipo);
}

function brilloEnElBorde(tipo: Color, capa: HTMLElement, duracion: number, pico: number): void {
  const luz = document.createElement("span");
  luz.className = "destello";
  luz.style.color = colores[tipo];
  luz.dataset.luz = tipo;
  capa.append(luz);
  const quitar = () => luz.remove();
  if (typeof luz.animate !== "function") {
    setTimeout(quitar, duracion);
    return;
  }
  const animacion = luz.animate(
    [
      { opacity: 0, offset: 0 },
      { opacity: pico, offset: 0.1 },
      { opacity: 0.8 * pico, offset: 0.32 },
      { opacity: 0, offset: 1 },
    ],
    { duration: duracion, easing: "ease-out" },
  );
  animacion.onfinish = quitar;
  animacion.oncancel = quitar;
}

function limitarEscala(s: number, bajo: number, alto: number): number {
  return Math.min(alto, Math.max(bajo, s));
}

export const efectos = {
  colores,

  /** The edge glow, and a burst at the point when this player's lantern shows it. `id` null: no burst. */
  brillo(tipo: string, id?: number | null, capa?: HTMLElement | null): void {
    if (!esColor(tipo)) return;
    const reducido = movimientoReducido();
    const duracion = reducido ? 650 : duracionDelBrillo[tipo];
    const destino = capa ?? document.getElementById("resplandor");
    if (destino) brilloEnElBorde(tipo, destino, duracion, reducido ? 0.39 : 1);
    const p = partidaActual();
    const punto = id === undefined ? p?.pos : id;
    if (reducido || !p || punto === null || punto === undefined || !p.visible(punto)) return;
    const lugar = p.puntos.get(punto)!;
    eventos.push({ clase: "destello", color: tipo, x: lugar.x, y: lugar.y, inicio: performance.now(), duracion });
  },

  /** A strike at a point or at a hero's drawing position: "rayo" draws the bolt; `muerte` the skull. */
  lanzar(tipo: string, id?: number | null, muerte = false, figura?: Pixel | null): void {
    const lugar = figura ?? (typeof id === "number" ? partidaActual()?.puntos.get(id) : undefined);
    if (!lugar || !Number.isFinite(lugar.x) || !Number.isFinite(lugar.y)) return;
    const p = { x: lugar.x, y: lugar.y };
    const ahora = performance.now();
    const azar = aleatorio(((typeof id === "number" ? id : 0) * 239 + Math.floor(ahora)) >>> 0);
    const rayo = puntosDelRayo(p, azar);
    const polvo = motasDePolvo(azar);
    const duracion = muerte ? (movimientoReducido() ? 880 : 1710) : 650;
    eventos.push({ clase: "golpe", tipo, inicio: ahora, p, rayo, polvo, muerte, duracion });
  },

  /** Runs `despues` once the defeat has shown; a second call replaces the first. */
  despedir(despues: () => void): void {
    if (espera !== null) clearTimeout(espera);
    espera = setTimeout(
      () => {
        espera = null;
        despues();
      },
      movimientoReducido() ? 900 : 1760,
    );
  },

  esperando: (): boolean => espera !== null,

  activo: (): boolean => eventos.length > 0,

  limpiar(): void {
    if (espera !== null) clearTimeout(espera);
    espera = null;
    eventos = [];
    const capa = document.getElementById("resplandor");
    for (const luz of capa ? [...capa.querySelectorAll<HTMLElement>(".destello")] : []) {
      for (const a of luz.getAnimations?.() ?? []) a.cancel();
      luz.remove();
    }
  },

  /** Draws the live events, newest first so older ones lie on top, and drops the finished ones. */
  dibujar(g: CanvasRenderingContext2D, ahora: number, s: number): void {
    for (let i = eventos.length - 1; i >= 0; i--) {
      const e = eventos[i]!;
      const ms = ahora - e.inicio;
      if (ms >= e.duracion) {
        eventos.splice(i, 1);
        continue;
      }
      if (ms < 0) continue;
      if (e.clase === "destello") {
        dibujarDestello(g, e.color, e.x, e.y, ms / e.duracion, limitarEscala(s, 0.74, 1.2));
        continue;
      }
      if (e.tipo === "rayo" && ms < vidaDelRayo) dibujarRayo(g, e.rayo, e.p, ms / vidaDelRayo, s);
      if (e.muerte && ms > antesDelCraneo) {
        const u = (ms - antesDelCraneo) / (e.duracion - antesDelCraneo);
        dibujarCraneo(g, e.p, e.polvo, u, limitarEscala(s, 0.86, 1.4), movimientoReducido());
      }
    }
  },
};
