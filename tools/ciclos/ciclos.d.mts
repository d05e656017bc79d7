export type Grafo = Map<string, string[]>;
export declare function grafoDelDocumento(entrada?: string): Promise<Grafo>;
export declare function ciclos(grafo: Grafo): { modulos: string[]; ejemplo: string[] }[];
