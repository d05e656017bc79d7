// The hunt's rules (not yet written).
export function crearCaceria(_combates: boolean): Record<string, unknown> {
  return {};
}
export const Caceria = crearCaceria(false);
