// First-person view. Until it exists, never visible and drawing nothing.
export const paseo = {
  visible: (): boolean => false,
  repetirGiro: (_ahora: number): void => {},
  dibujar: (_posicion: unknown, _dt: number, _ahora: number): void => {},
  soltar: (_id?: string | number): void => {},
  pulsar: (_id: string | number, _accion: string): void => {},
  seguir: (_dir: number): void => {},
  direccion: (_letra: string): number => 0,
  activar: (_b: boolean): void => {},
  liberar: (): void => {},
};
export { Ruinas, type Arena } from "./arena/ruinas";
