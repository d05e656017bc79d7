export declare const cargadores: Readonly<Record<string, "text">>;
