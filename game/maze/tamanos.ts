// The standard sizes offered by the options panel (rows, columns of positions).

export interface Medida {
  filas: number;
  columnas: number;
}

export const tamanos: Readonly<Record<"pequeno" | "mediano" | "grande", Readonly<Medida>>> = Object.freeze({
  pequeno: Object.freeze({ filas: 7, columnas: 11 }),
  mediano: Object.freeze({ filas: 9, columnas: 15 }),
  grande: Object.freeze({ filas: 13, columnas: 21 }),
});
