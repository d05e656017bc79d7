// Splits a model's triangles into those of closed, outward-facing solids and
// the rest. Seen from outside, the back of a closed solid is always behind
// its front, so those triangles can be drawn one-sided; a software renderer
// shades every triangle it rasterises before the depth test, and the backs
// of boxes and columns are a third of what it shades. Sheets (leaves, cloth,
// the wall face) stay two-sided.
import type { BufferGeometry } from "three";
import { TIPO } from "./modelador";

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

  // one id per distinct corner: vertices sorted by their rounded position
  const nv = pos.length / 3;
  const q = new Float64Array(pos.length);
  for (let k = 0; k < pos.length; k++) q[k] = Math.round(pos[k] / JUNTAR);
  const orden = Int32Array.from({ length: nv }, (_, k) => k).sort(
    (a, b) => q[3 * a] - q[3 * b] || q[3 * a + 1] - q[3 * b + 1] || q[3 * a + 2] - q[3 * b + 2],
  );
  const esquina = new Int32Array(nv);
  let m = 0;
  for (let k = 0; k < nv; k++) {
    const v = orden[k];
    const u = orden[k - 1];
    if (k > 0 && q[3 * v] === q[3 * u] && q[3 * v + 1] === q[3 * u + 1] && q[3 * v + 2] === q[3 * u + 2]) esquina[v] = esquina[u];
    else esquina[v] = m++;
  }

  // every edge use as (undirected edge, triangle, direction), sorted so that the uses of one edge sit together
  const malo = new Uint8Array(n);
  const clave = new Float64Array(3 * n);
  const usos = new Int32Array(3 * n);
  let nu = 0;
  for (let t = 0; t < n; t++) {
    const c0 = esquina[idx[3 * t]];
    const c1 = esquina[idx[3 * t + 1]];
    const c2 = esquina[idx[3 * t + 2]];
    if (c0 === c1 || c1 === c2 || c2 === c0) {
      malo[t] = 1;
      continue;
    }
    for (const [a, b] of [
      [c0, c1],
      [c1, c2],
      [c2, c0],
    ]) {
      clave[nu] = Math.min(a, b) * m + Math.max(a, b);
      // the triangle, and the direction in the lowest bit
      usos[nu++] = 2 * t + (a < b ? 0 : 1);
    }
  }
  const porArista = Int32Array.from({ length: nu }, (_, k) => k).sort((a, b) => clave[a] - clave[b]);

  // triangles joined across well-formed edges (used once each way); any other edge spoils its triangles' solid
  const padre = Int32Array.from({ length: n }, (_, k) => k);
  const raiz = (k: number): number => {
    while (padre[k] !== k) k = padre[k] = padre[padre[k]];
    return k;
  };
  for (let a = 0; a < nu;) {
    let b = a + 1;
    while (b < nu && clave[porArista[b]] === clave[porArista[a]]) b++;
    const u = usos[porArista[a]];
    const w = b - a === 2 ? usos[porArista[a + 1]] : -1;
    if (w >= 0 && (u & 1) !== (w & 1)) padre[raiz(u >> 1)] = raiz(w >> 1);
    else for (let k = a; k < b; k++) malo[usos[porArista[k]] >> 1] = 1;
    a = b;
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

/**
 * After partirCerrados: moves the wall-kind triangles of the two-sided group
 * to a third group (material 2) at the end, so that the wall face, a large
 * share of the picture, can be shaded by a program that knows it is wall.
 * Returns how many triangles moved.
 */
export function apartarMuros(g: BufferGeometry): number {
  const indice = g.index;
  const ras = g.getAttribute("rasgos");
  const resto = g.groups[1];
  if (!indice || !ras || g.groups.length !== 2 || !resto) return 0;
  const idx = indice.array as Uint32Array | Uint16Array;
  const muro: number[] = [];
  const otros: number[] = [];
  for (let k = resto.start; k < resto.start + resto.count; k += 3) {
    const esMuro = [0, 1, 2].every((c) => Math.round(ras.getX(idx[k + c])) === TIPO.muro);
    (esMuro ? muro : otros).push(idx[k], idx[k + 1], idx[k + 2]);
  }
  if (muro.length === 0) return 0;
  idx.set(otros, resto.start);
  idx.set(muro, resto.start + otros.length);
  indice.needsUpdate = true;
  resto.count = otros.length;
  g.addGroup(resto.start + otros.length, muro.length, 2);
  return muro.length / 3;
}

/**
 * After apartarMuros: moves the plain-stone triangles of the closed group
 * (material 0) and of the two-sided one (material 1) to two groups of their
 * own at the end, materials 3 and 4: most of the pieces are plain stone, and
 * their program can leave out every other kind's path.
 */
export function apartarPiedra(g: BufferGeometry): number {
  const indice = g.index;
  const ras = g.getAttribute("rasgos");
  if (!indice || !ras) return 0;
  const idx = indice.array as Uint32Array | Uint16Array;
  const piedra: number[][] = [[], []];
  let movidos = 0;
  for (const grupo of g.groups) {
    if (grupo.materialIndex !== 0 && grupo.materialIndex !== 1) continue;
    const otros: number[] = [];
    for (let k = grupo.start; k < grupo.start + grupo.count; k += 3) {
      const esPiedra = [0, 1, 2].every((c) => Math.round(ras.getX(idx[k + c])) === TIPO.piedra);
      (esPiedra ? piedra[grupo.materialIndex] : otros).push(idx[k], idx[k + 1], idx[k + 2]);
    }
    idx.set(otros, grupo.start);
    grupo.count = otros.length;
  }
  // the groups shrunk in place; the moved triangles go after every group's new end, packed
  let fin = 0;
  const grupos = g.groups.map((x) => ({ ...x }));
  g.clearGroups();
  const trozos: number[][] = [];
  for (const x of grupos) {
    trozos.push(Array.from(idx.subarray(x.start, x.start + x.count)));
  }
  grupos.forEach((x, n) => {
    idx.set(trozos[n], fin);
    g.addGroup(fin, x.count, x.materialIndex);
    fin += x.count;
  });
  for (const lado of [0, 1]) {
    if (piedra[lado].length === 0) continue;
    idx.set(piedra[lado], fin);
    g.addGroup(fin, piedra[lado].length, 3 + lado);
    fin += piedra[lado].length;
    movidos += piedra[lado].length / 3;
  }
  indice.needsUpdate = true;
  return movidos;
}
