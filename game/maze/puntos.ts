// The point graph that movement, visibility and the hunt walk on.
import { mapa, type Plano } from "./clasico";
import { clasico, distancia, radio, type Tablero } from "./geometria";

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

export function crearPuntos(plano: Plano, tablero: Tablero = clasico): Puntos {
  const { ancho } = tablero;
  const puntos: Puntos = new Map();
  plano.forEach((fila, j) => {
    const y = tablero.y(j);
    for (let i = 0; i < fila.length; i++) {
      if (fila[i] !== ".") continue;
      const x = tablero.x(i);
      const id = j * ancho + i;
      puntos.set(id, { x, y, id, i, j, inicial: tablero.claro(x, y) >= 0, vecinos: [], circulo: [[], []] });
    }
  });
  const { derecha, izquierda, arriba, abajo } = tablero.direcciones;
  const normal = radio(false);
  const potente = radio(true);
  for (const p of puntos.values()) {
    for (const paso of [derecha, izquierda, arriba, abajo]) if (puntos.has(p.id + paso)) p.vecinos.push(p.id + paso);
    const [cerca, lejos] = p.circulo;
    const desdeI = Math.max(1, p.i - VENTANA_COLUMNAS);
    const hastaI = Math.min(ancho - 1, p.i + VENTANA_COLUMNAS);
    for (let j = Math.max(0, p.j - VENTANA_FILAS); j <= p.j + VENTANA_FILAS; j++) {
      for (let i = desdeI; i <= hastaI; i++) {
        const q = puntos.get(j * ancho + i);
        if (!q) continue;
        const d = distancia(q, p) / tablero.s;
        if (d <= normal) cerca.push(q.id);
        if (d <= potente) lejos.push(q.id);
      }
    }
  }
  return puntos;
}

/** A straight piece of corridor along `dir`: exactly the two neighbours at −dir and +dir. */
export function sigueRecto(punto: Punto, dir: number): boolean {
  const v = punto.vecinos;
  return v.length === 2 && v.includes(punto.id - dir) && v.includes(punto.id + dir);
}

/** Points of the classic plan, built once and shared by every unseeded classic game. */
export const puntosClasicos: Puntos = crearPuntos(mapa, clasico);
