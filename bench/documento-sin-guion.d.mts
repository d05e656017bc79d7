export declare function documentoSinGuion(html: string): string;
