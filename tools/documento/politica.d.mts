export declare function hashDeGuion(guion: string): string;
export declare function politicaDeSeguridad(sala: string, guion: string): string;
