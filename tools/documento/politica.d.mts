export declare function hashDeGuion(guion: string): string;
export declare function politicaDeSeguridad(sala: string, guion: string): string;
export declare function conGuion(html: string, guion: string): string;
