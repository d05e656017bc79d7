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
 * Returns the closed triangles' count. `pegados` false keeps two-sided the
 * parts that share a face (for a bench to compare).
 */
export function partirCerrados(g: BufferGeometry, pegados = true): number {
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
  const primero = new Int32Array(nv);
  let m = 0;
  for (let k = 0; k < nv; k++) {
    const v = orden[k];
    const u = orden[k - 1];
    if (k > 0 && q[3 * v] === q[3 * u] && q[3 * v + 1] === q[3 * u + 1] && q[3 * v + 2] === q[3 * u + 2]) esquina[v] = esquina[u];
    else primero[(esquina[v] = m++)] = v;
  }
  // the vertices of one corner moved onto one point: parts that meet (a column's drums) then share
  // their edges exactly, and drawn one-sided no hairline crack shows between them
  const posiciones = g.getAttribute("position");
  const escribir = posiciones.array as Float32Array;
  for (let v = 0; v < nv; v++) {
    const w = primero[esquina[v]];
    if (w !== v) for (let c = 0; c < 3; c++) escribir[3 * v + c] = escribir[3 * w + c];
  }
  posiciones.needsUpdate = true;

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

  // triangles joined across balanced edges (used as often one way as the other: once each way, or
  // twice where two solids stand on one face, as a column's stacked drums do); any other edge
  // spoils its triangles' solid. Outward solids glued so still hide their own backs from outside.
  const padre = Int32Array.from({ length: n }, (_, k) => k);
  const raiz = (k: number): number => {
    while (padre[k] !== k) k = padre[k] = padre[padre[k]];
    return k;
  };
  for (let a = 0; a < nu;) {
    let b = a + 1;
    let idas = usos[porArista[a]] & 1 ? 0 : 1;
    while (b < nu && clave[porArista[b]] === clave[porArista[a]]) idas += usos[porArista[b++]] & 1 ? 0 : 1;
    if (2 * idas === b - a && (pegados || b - a === 2))
      for (let k = a + 1; k < b; k++) padre[raiz(usos[porArista[k]] >> 1)] = raiz(usos[porArista[a]] >> 1);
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

/** How many families of pieces the surface program can be specialised for (its FAMILIA 1 to 6). */
export const FAMILIAS = 6;

/**
 * The family of pieces a surface kind belongs to, numbered as the surface
 * program's FAMILIA: plain stone, metals, leaves, cloth, fibre and fur,
 * glowing embers and blue light. Floor and wall face (and any unknown kind)
 * get 0: they have programs of their own or stay with the general one.
 */
export function familiaDe(tipo: number): number {
  switch (tipo) {
    case TIPO.piedra:
      return 1;
    case TIPO.bronce:
    case TIPO.hierro:
    case TIPO.oro:
      return 2;
    case TIPO.hojas:
      return 3;
    case TIPO.tela:
      return 4;
    case TIPO.pelo:
    case TIPO.pelaje:
      return 5;
    case TIPO.brasa:
    case TIPO.azul:
      return 6;
    default:
      return 0;
  }
}

/** The material index of one family's triangles, closed (lado 0) or two-sided (lado 1): 3 to 14. */
export function materialDeFamilia(familia: number, lado: 0 | 1): number {
  return 1 + 2 * familia + lado;
}

/**
 * After apartarMuros: moves each triangle of the closed group (material 0)
 * and of the two-sided one (material 1) whose three corners share a family
 * to that family's group, on the same side (see materialDeFamilia), packed
 * after the first three groups. A software renderer pays for every path of
 * the program a pixel runs, so a program that knows its family is cheaper.
 * What mixes families stays in groups 0 and 1. Returns how many moved.
 */
export function apartarFamilias(g: BufferGeometry): number {
  const indice = g.index;
  const ras = g.getAttribute("rasgos");
  if (!indice || !ras) return 0;
  const idx = indice.array as Uint32Array | Uint16Array;
  // per side, per family: the moved triangles' corners
  const apartados: number[][][] = [0, 1].map(() => Array.from({ length: FAMILIAS + 1 }, () => []));
  const quedan = new Map<number, number[]>();
  for (const grupo of g.groups) {
    const propios = Array.from(idx.subarray(grupo.start, grupo.start + grupo.count));
    if (grupo.materialIndex !== 0 && grupo.materialIndex !== 1) {
      quedan.set(grupo.materialIndex ?? 0, propios);
      continue;
    }
    const otros: number[] = [];
    for (let k = 0; k < propios.length; k += 3) {
      const f = familiaDe(Math.round(ras.getX(propios[k])));
      const una = f > 0 && familiaDe(Math.round(ras.getX(propios[k + 1]))) === f && familiaDe(Math.round(ras.getX(propios[k + 2]))) === f;
      (una ? apartados[grupo.materialIndex][f] : otros).push(propios[k], propios[k + 1], propios[k + 2]);
    }
    quedan.set(grupo.materialIndex, otros);
  }
  const orden = g.groups.map((x) => x.materialIndex ?? 0);
  g.clearGroups();
  let fin = 0;
  const poner = (corners: number[], material: number) => {
    idx.set(corners, fin);
    g.addGroup(fin, corners.length, material);
    fin += corners.length;
  };
  for (const m of orden) poner(quedan.get(m)!, m);
  let movidos = 0;
  for (let f = 1; f <= FAMILIAS; f++)
    for (const lado of [0, 1] as const) {
      const t = apartados[lado][f];
      if (t.length === 0) continue;
      poner(t, materialDeFamilia(f, lado));
      movidos += t.length / 3;
    }
  indice.needsUpdate = true;
  return movidos;
}

/** The names of the families, from 0 (what mixes them, and the figures' odd kinds) to FAMILIAS. */
export const NOMBRES_FAMILIAS = ["resto", "piedra", "metal", "hojas", "tela", "pelo", "brillo"] as const;

/** What draws the triangles of a split model's group: which family's program (0 the general one) or the wall face's, and on how many sides. */
export interface ProgramaDeGrupo {
  muro: boolean;
  familia: number;
  unLado: boolean;
}

/** The program of each of a split model's groups, by material index (0 to 14). */
export function programasDeGrupos(): ProgramaDeGrupo[] {
  const r: ProgramaDeGrupo[] = [
    { muro: false, familia: 0, unLado: true },
    { muro: false, familia: 0, unLado: false },
    { muro: true, familia: 0, unLado: false },
  ];
  for (let f = 1; f <= FAMILIAS; f++)
    for (const lado of [0, 1] as const) r[materialDeFamilia(f, lado)] = { muro: false, familia: f, unLado: lado === 0 };
  return r;
}
