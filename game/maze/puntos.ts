// The point graph that movement, visibility and the hunt walk on.
import { mapa, type Plano } from "./clasico";
import { clasico, radio, type Tablero } from "./geometria";

export interface Punto {
  x: number;
  y: number;
  id: number;
  i: number;
  j: number;
  /** Inside the starting clearing. */
  inicial: boolean;
  /** Floor neighbours in the order right, left, up, down. */
  vecinos: number[];
  /** Ids within the normal lantern radius, then within the strong one; both include the point itself. */
  circulo: [number[], number[]];
}

export type Puntos = Map<number, Punto>;

// only points this close can ever be lit, which keeps the circles' cost independent of the board
const VENTANA_COLUMNAS = 3;
const VENTANA_FILAS = 4;

/** One list of ids per point, in fixed slots of a flat buffer. */
class Circulos {
  private readonly ids: Int32Array;
  private readonly largos: Int32Array;

  constructor(
    cantidad: number,
    private readonly hueco: number,
  ) {
    this.ids = new Int32Array(cantidad * hueco);
    this.largos = new Int32Array(cantidad);
  }

  agregar(k: number, id: number): void {
    this.ids[k * this.hueco + this.largos[k]++] = id;
  }

  lista(k: number): number[] {
    const largo = this.largos[k];
    const inicio = k * this.hueco;
    const lista = new Array<number>(largo);
    for (let t = 0; t < largo; t++) lista[t] = this.ids[inicio + t];
    return lista;
  }
}

export function crearPuntos(plano: Plano, tablero: Tablero = clasico): Puntos {
  const { ancho } = tablero;
  const alto = plano.length;
  // dense look-ups by id: the circles of the largest board measure about 100,000 pairs
  const ids: number[] = [];
  const orden = new Int32Array(ancho * alto).fill(-1);
  const xs = new Float64Array(ancho * alto);
  const ys = new Float64Array(ancho * alto);
  plano.forEach((fila, j) => {
    const y = tablero.y(j);
    // a row longer than the board cannot add ids outside it
    for (let i = 0; i < Math.min(fila.length, ancho); i++) {
      if (fila[i] !== ".") continue;
      const id = j * ancho + i;
      orden[id] = ids.length;
      ids.push(id);
      xs[id] = tablero.x(i);
      ys[id] = y;
    }
  });
  // Circles are gathered in fixed slots (a circle never holds more than its window) and copied out
  // once at their final length, which costs far less than growing 6,000 lists push by push.
  const hueco = (2 * VENTANA_COLUMNAS + 1) * (2 * VENTANA_FILAS + 1);
  const cercas = new Circulos(ids.length, hueco);
  const lejos = new Circulos(ids.length, hueco);
  const normal2 = (radio(false) * tablero.s) ** 2;
  const potente2 = (radio(true) * tablero.s) ** 2;
  // Squared pixel distances against the scaled radii decide exactly as distance / s against the
  // radii: classic pixels are integers, and on a scaled grid distance / s is √((49·Δi)² + (41·Δj)²),
  // whose nearest value to a radius is 123 against 124, far beyond any rounding.
  // Each pair is measured once, from its earlier point in row-major order. Walking the points in
  // that order, every list receives the earlier points first, then itself, then the later ones,
  // so the circles come out in row-major order too.
  ids.forEach((id, k) => {
    const i = id % ancho;
    const j = (id - i) / ancho;
    const desde = Math.max(1, i - VENTANA_COLUMNAS) - i;
    const hasta = Math.min(ancho - 1, i + VENTANA_COLUMNAS) - i;
    const ultimaFila = Math.min(alto - 1, j + VENTANA_FILAS);
    cercas.agregar(k, id);
    lejos.agregar(k, id);
    for (let fila = j; fila <= ultimaFila; fila++) {
      const enColumna = fila * ancho + i;
      for (let di = fila === j ? 1 : desde; di <= hasta; di++) {
        const otro = enColumna + di;
        const m = orden[otro];
        if (m < 0) continue;
        const dx = xs[otro] - xs[id];
        const dy = ys[otro] - ys[id];
        const d2 = dx * dx + dy * dy;
        if (d2 > potente2) continue;
        lejos.agregar(k, otro);
        lejos.agregar(m, id);
        if (d2 <= normal2) {
          cercas.agregar(k, otro);
          cercas.agregar(m, id);
        }
      }
    }
  });
  const { derecha, izquierda, arriba, abajo } = tablero.direcciones;
  const pasos = [derecha, izquierda, arriba, abajo];
  const puntos: Puntos = new Map();
  ids.forEach((id, k) => {
    const i = id % ancho;
    const x = xs[id];
    const y = ys[id];
    puntos.set(id, {
      x,
      y,
      id,
      i,
      j: (id - i) / ancho,
      inicial: tablero.claro(x, y) >= 0,
      vecinos: pasos.map((paso) => id + paso).filter((vecino) => orden[vecino] >= 0),
      circulo: [cercas.lista(k), lejos.lista(k)],
    });
  });
  return puntos;
}

/** A straight piece of corridor along `dir`: exactly the two neighbours at −dir and +dir. */
export function sigueRecto(punto: Punto, dir: number): boolean {
  const v = punto.vecinos;
  return v.length === 2 && v.includes(punto.id - dir) && v.includes(punto.id + dir);
}

/** Points of the classic plan, built once and shared by every unseeded classic game. */
export const puntosClasicos: Puntos = crearPuntos(mapa, clasico);
