// The classic board's corridor table and pixel grid, and every place the game
// copies out of the landscapes. The data lives in lamina.json, which the art
// tool reads too, so the pictures and the game cannot drift apart.
import datos from "./lamina.json";

export type Par = readonly [number, number];
export interface Rectangulo {
  readonly x: number;
  readonly y: number;
  readonly ancho: number;
  readonly alto: number;
}

function pares(lista: readonly (readonly number[])[]): readonly Par[] {
  return Object.freeze(lista.map(([a, b]) => Object.freeze([a, b] as const)));
}

function rectangulo(r: Rectangulo): Rectangulo {
  return Object.freeze({ x: r.x, y: r.y, ancho: r.ancho, alto: r.alto });
}

export const lamina = Object.freeze({
  pasillos: Object.freeze(
    datos.pasillos.map(([tramos, abajo]) => Object.freeze([tramos as string, Object.freeze([...(abajo as number[])])] as const)),
  ),
  columnasX: Object.freeze([...datos.columnasX]),
  filasY: Object.freeze([...datos.filasY]),
  fuegos: pares(datos.fuegos),
  anillos: pares(datos.anillos),
  altares: pares(datos.altares),
  muestrasPiso: pares(datos.muestrasPiso),
  muestrasMuro: pares(datos.muestrasMuro),
  piedras: pares(datos.piedras),
  dinteles: pares(datos.dinteles),
  columnas: pares(datos.columnas),
  tapaDeAltar: rectangulo(datos.rectangulos.tapaDeAltar),
  murallaAntorcha: rectangulo(datos.rectangulos.murallaAntorcha),
  pieAntorcha: rectangulo(datos.rectangulos.pieAntorcha),
  cuadroAltar: rectangulo(datos.rectangulos.cuadroAltar),
  estanque: rectangulo(datos.rectangulos.estanque),
  camara: rectangulo(datos.rectangulos.camara),
  franjaCielo: rectangulo(datos.rectangulos.franjaCielo),
  franjaSuelo: rectangulo(datos.rectangulos.franjaSuelo),
  laderaIzquierda: rectangulo(datos.rectangulos.laderaIzquierda),
  laderaDerecha: rectangulo(datos.rectangulos.laderaDerecha),
  templo: rectangulo(datos.rectangulos.templo),
});
