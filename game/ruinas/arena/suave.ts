// The arena's ease: smooth from 0 to 1 over u in [0, 1].
export function suave(u: number): number {
  const c = Number.isFinite(u) ? Math.min(1, Math.max(0, u)) : 0;
  return c * c * (3 - 2 * c);
}
