// Procedural sounds, played by name.
export const sonidos = {
  iniciar: (): void => {},
  emitir: (_nombre: string): void => {},
};
