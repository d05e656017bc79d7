// A room that answers as a joined room does and records what it is sent,
// for the pages that test the room side of the frame without a server.
const enviados: Record<string, unknown>[] = [];
(globalThis as unknown as { enviados: typeof enviados }).enviados = enviados;

export const grupo = {
  enSala: (): boolean => true,
  detenido: (): boolean => false,
  inmovil: (): boolean => false,
  soyZeus: (): boolean => false,
  esHeroe: (): boolean => true,
  animando: (_ahora: number): boolean => false,
  preparado: (): void => {},
  accion: (_op: number): void => {},
  fotograma: (): void => {},
  iniciar: (): void => {},
  anfitrion: (): boolean => true,
  permiso: (): void => {},
  enviar: (mensaje: Record<string, unknown>): void => {
    enviados.push(mensaje);
  },
};
