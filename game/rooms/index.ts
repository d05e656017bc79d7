// Shared rooms. Until rooms exist, a single-player game: never in a room.
export const grupo = {
  enSala: (): boolean => false,
  detenido: (): boolean => false,
  inmovil: (): boolean => false,
  soyZeus: (): boolean => false,
  esHeroe: (): boolean => true,
  animando: (_ahora: number): boolean => false,
  preparado: (): void => {},
  accion: (_op: number): void => {},
  fotograma: (): void => {},
  iniciar: (): void => {},
  anfitrion: (): boolean => false,
  permiso: (): void => {},
  enviar: (_mensaje: Record<string, unknown>): void => {},
};
