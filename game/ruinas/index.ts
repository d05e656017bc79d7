// First-person view. Until it exists, never visible and drawing nothing.
export const paseo = {
  visible: (): boolean => false,
  repetirGiro: (_ahora: number): void => {},
  dibujar: (_posicion: unknown, _dt: number, _ahora: number): void => {},
  soltar: (): void => {},
  activar: (_b: boolean): void => {},
  liberar: (): void => {},
};
