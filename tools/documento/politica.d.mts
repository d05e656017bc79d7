export function hashDeGuion(guion: string): string;
export function politicaDeSeguridad(sala: string, guion: string): string;
