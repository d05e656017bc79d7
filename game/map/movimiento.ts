// The player's reduced-motion preference, read once when first asked.
let reducido: boolean | undefined;

export function movimientoReducido(): boolean {
  if (reducido === undefined) {
    try {
      reducido = typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
    } catch {
      reducido = false;
    }
  }
  return reducido;
}
