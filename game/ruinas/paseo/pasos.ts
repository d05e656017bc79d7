// The hero's walking as the walk view drives it: held relative keys become
// held board directions. The frame walks the hero and imports this folder, so
// it hands its walking over through `conectarPasos`; until then the view's
// keys move nobody.
export type TeclaDePaseo = "w" | "s" | "a" | "d";

export interface Pasos {
  presionar(tecla: string | number, accion: TeclaDePaseo): void;
  soltarTecla(tecla: string | number): void;
}

let conectados: Pasos | null = null;

export function conectarPasos(nuevos: Pasos): void {
  conectados = nuevos;
}

export function presionar(tecla: string | number, accion: TeclaDePaseo): void {
  conectados?.presionar(tecla, accion);
}

export function soltarTecla(tecla: string | number): void {
  conectados?.soltarTecla(tecla);
}
