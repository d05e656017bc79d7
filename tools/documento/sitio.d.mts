export interface Sitio {
  url: string;
  cerrar(): Promise<void>;
}
export declare function servirPagina(contenido: string | Uint8Array | (() => string | Uint8Array), puerto?: number): Promise<Sitio>;
