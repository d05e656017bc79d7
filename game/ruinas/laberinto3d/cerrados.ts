// Splits a model's triangles into those of closed, outward-facing solids and
// the rest. Seen from outside, the back of a closed solid is always behind
// its front, so those triangles can be drawn one-sided; a software renderer
// shades every triangle it rasterises before the depth test, and the backs
// of boxes and columns are a third of what it shades. Sheets (leaves, cloth,
// the wall face) stay two-sided.
import type { BufferGeometry } from "three";

/** Positions closer than this are one corner. */
const JUNTAR = 1e-5;

/**
 * Reorders the index so the closed solids' triangles come first and sets
 * two groups: 0 the closed ones (one-sided), 1 the rest (two-sided).
 * Returns the closed triangles' count.
 */
export function partirCerrados(g: BufferGeometry): number {
  const indice = g.index;
  if (!indice) return 0;
  const idx = indice.array as Uint32Array | Uint16Array;
  const pos = g.getAttribute("position").array as ArrayLike<number>;
  const n = idx.length / 3;

  // one id per distinct corner
  const porPosicion = new Map<string, number>();
  const esquina = new Int32Array(pos.length / 3);
  for (let v = 0; v < esquina.length; v++) {
    const clave = `${Math.round(pos[3 * v] / JUNTAR)},${Math.round(pos[3 * v + 1] / JUNTAR)},${Math.round(pos[3 * v + 2] / JUNTAR)}`;
    let id = porPosicion.get(clave);
    if (id === undefined) porPosicion.set(clave, (id = porPosicion.size));
    esquina[v] = id;
  }

  // each undirected edge: how often it is used in each direction, and by which triangles
  const aristas = new Map<number, { ida: number; vuelta: number; triangulos: number[] }>();
  const m = porPosicion.size;
  const malo = new Uint8Array(n);
  for (let t = 0; t < n; t++) {
    const c = [esquina[idx[3 * t]], esquina[idx[3 * t + 1]], esquina[idx[3 * t + 2]]];
    if (c[0] === c[1] || c[1] === c[2] || c[2] === c[0]) {
      malo[t] = 1;
      continue;
    }
    for (let k = 0; k < 3; k++) {
      const a = c[k];
      const b = c[(k + 1) % 3];
      const clave = Math.min(a, b) * m + Math.max(a, b);
      let e = aristas.get(clave);
      if (!e) aristas.set(clave, (e = { ida: 0, vuelta: 0, triangulos: [] }));
      if (a < b) e.ida++;
      else e.vuelta++;
      e.triangulos.push(t);
    }
  }

  // triangles joined across well-formed edges; any other edge spoils its triangles' solid
  const padre = Int32Array.from({ length: n }, (_, k) => k);
  const raiz = (k: number): number => {
    while (padre[k] !== k) k = padre[k] = padre[padre[k]];
    return k;
  };
  for (const e of aristas.values()) {
    if (e.ida === 1 && e.vuelta === 1) {
      const [a, b] = e.triangulos;
      padre[raiz(a)] = raiz(b);
    } else for (const t of e.triangulos) malo[t] = 1;
  }
  const estropeado = new Uint8Array(n);
  const volumen = new Float64Array(n);
  for (let t = 0; t < n; t++) {
    const r = raiz(t);
    if (malo[t]) estropeado[r] = 1;
    const [a, b, c] = [idx[3 * t], idx[3 * t + 1], idx[3 * t + 2]].map((v) => [pos[3 * v], pos[3 * v + 1], pos[3 * v + 2]]);
    // six times the signed volume of the tetrahedron to the origin: positive sums face outward
    volumen[r] += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
  }

  const cerrados: number[] = [];
  const resto: number[] = [];
  for (let t = 0; t < n; t++) {
    const r = raiz(t);
    const destino = !estropeado[r] && volumen[r] > 1e-9 ? cerrados : resto;
    destino.push(idx[3 * t], idx[3 * t + 1], idx[3 * t + 2]);
  }
  idx.set(cerrados, 0);
  idx.set(resto, cerrados.length);
  indice.needsUpdate = true;
  g.clearGroups();
  g.addGroup(0, cerrados.length, 0);
  g.addGroup(cerrados.length, resto.length, 1);
  return cerrados.length / 3;
}
