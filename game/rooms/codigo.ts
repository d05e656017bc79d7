// Room codes and what the player types or pastes to join one.

/** The 32 letters and digits of a room code: no I, O, 0 or 1, which read alike. */
export const alfabetoCodigo = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
export const largoCodigo = 8;
export const marcaEnlace = "#sala=";

const formaCodigo = new RegExp(`^[${alfabetoCodigo}]{${largoCodigo}}$`);

export function esCodigo(valor: unknown): valor is string {
  return typeof valor === "string" && formaCodigo.test(valor);
}

/**
 * The code inside a typed code or a pasted invitation link, or null. Everything
 * up to the last "#sala=" is dropped, then case, spaces and hyphens are ignored.
 */
export function leerInvitacion(texto: string): string | null {
  let resto = texto.trim();
  const corte = resto.lastIndexOf(marcaEnlace);
  if (corte >= 0) resto = resto.slice(corte + marcaEnlace.length);
  const codigo = resto.toUpperCase().replace(/[\s-]/g, "");
  return esCodigo(codigo) ? codigo : null;
}

/** "ABCD EFGH": easier to read aloud. */
export function codigoVisible(codigo: string): string {
  return `${codigo.slice(0, 4)} ${codigo.slice(4)}`;
}

/** The invitation link for a code, on the public game page. */
export function enlaceInvitacion(pagina: string, codigo: string): string {
  const base = pagina.split("#")[0];
  return base + marcaEnlace + codigo;
}

/** The name as sent: trimmed and at most 16 characters (whole code points). */
export function nombreLimpio(texto: string): string {
  return Array.from(texto.trim()).slice(0, 16).join("").trim();
}
