// Shaded colours for the flat painter: a material colour times a light
// factor, in linear light, back to display colour; cached per level.

const niveles = 16;
export const luzMinima = 0.51;
export const luzMaxima = 0.51 + 0.76;

function lineal(c: number): number {
  const v = c / 255;
  return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
}

function pantalla(v: number): number {
  const c = Math.min(1, Math.max(0, v));
  const s = c <= 0.0031308 ? c * 12.92 : 1.055 * Math.pow(c, 1 / 2.4) - 0.055;
  return Math.round(s * 255);
}

export function rgb(hex: string): [number, number, number] {
  const h = hex.replace("#", "");
  const n = parseInt(h.length === 3 ? h.replace(/./g, "$&$&") : h.slice(0, 6), 16);
  return Number.isFinite(n) ? [(n >> 16) & 255, (n >> 8) & 255, n & 255] : [255, 0, 255];
}

const tablas = new Map<string, string[]>();

/** The shades of a colour from the darkest to the brightest light factor. */
export function tonos(hex: string): string[] {
  let t = tablas.get(hex);
  if (t) return t;
  const [r, g, b] = rgb(hex);
  t = [];
  for (let k = 0; k < niveles; k++) {
    const f = luzMinima + ((luzMaxima - luzMinima) * k) / (niveles - 1);
    t.push(`rgb(${pantalla(lineal(r) * f)},${pantalla(lineal(g) * f)},${pantalla(lineal(b) * f)})`);
  }
  tablas.set(hex, t);
  return t;
}

/** The level of a light factor in a table of `tonos`. */
export function nivel(f: number): number {
  const k = Math.round(((f - luzMinima) / (luzMaxima - luzMinima)) * (niveles - 1));
  return k < 0 ? 0 : k >= niveles ? niveles - 1 : k;
}
