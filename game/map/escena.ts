// The map scene: background with fog on `terreno`, moving things on `vida`.
export class Escena {
  readonly g: CanvasRenderingContext2D | null;
  readonly v: CanvasRenderingContext2D | null;
  fondo: CanvasImageSource;
  cielo: string;

  constructor(imagen: CanvasImageSource, terreno: HTMLCanvasElement, vida: HTMLCanvasElement, cielo: string) {
    this.fondo = imagen;
    this.g = terreno.getContext("2d", { alpha: false });
    this.v = vida.getContext("2d");
    this.cielo = cielo;
  }

  limpiar(_partida: unknown): void {}
  actualizar(_partida: unknown): void {}
  mostrar(..._argumentos: unknown[]): void {}
  opacidad(_x: number, _y: number): number {
    return 255;
  }
}
