export declare const salaPorDefecto: string;
export declare const paginaPorDefecto: string;
export declare function direccionesDelDocumento(entorno?: Record<string, string | undefined>): { sala: string; pagina: string };
export declare function definicionesDelDocumento(entorno?: Record<string, string | undefined>): {
  VARNOTH_SALA: string;
  VARNOTH_PAGINA: string;
};
