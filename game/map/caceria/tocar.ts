// The pointer's hit test on the shields lying on the floor.

export interface SueloDeCaza {
  luz: boolean;
  espadas: readonly number[];
  punto(id: number): { x: number; y: number } | undefined;
  visible(id: number): boolean;
}

/** The first shield under (x, y), its raised figure included when it is in sight; none with the lantern off. */
export function tocarEscudo(suelo: SueloDeCaza, x: number, y: number, s: number): number | null {
  if (!suelo.luz) return null;
  for (const id of suelo.espadas) {
    const p = suelo.punto(id);
    if (!p) continue;
    if (Math.hypot(p.x - x, p.y - y) <= 19 * s) return id;
    if (suelo.visible(id) && Math.hypot(p.x - x, p.y - 18 * s - y) <= 22 * s) return id;
  }
  return null;
}
