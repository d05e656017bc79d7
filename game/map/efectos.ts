// Short effects on the map (edge glows, bursts, lightning).
export const efectos = {
  activo: (): boolean => false,
  esperando: (): boolean => false,
  dibujar: (_g: CanvasRenderingContext2D, _ahora: number, _escala: number): void => {},
  brillo: (_tipo: string): void => {},
  limpiar: (): void => {},
};
