// The game's painted background and the glowing wall plan.
export function fondoPartida(_partida: unknown, _imagenes: Record<string, CanvasImageSource>): HTMLCanvasElement {
  const lienzo = document.createElement("canvas");
  lienzo.width = 1672;
  lienzo.height = 941;
  return lienzo;
}

export function dibujarPlano(_canvas: HTMLCanvasElement, _partida: unknown, _mini: boolean): void {}
