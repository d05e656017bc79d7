// A rig's parts as flat triangle lists, one per joint and material, in the
// joint's own space: the 3D arena hangs one mesh on each and only moves the
// joints. Pure, so the lists can be checked without a page.
import { nuevoMundo } from "../luchadores/mundo";
import type { NombreMaterial, Rig } from "../luchadores/rig";
import { triangulos } from "../arena/mallas";

export interface Lote {
  articulacion: number;
  color: string;
  material?: NombreMaterial;
  sinLuz: boolean;
  /** Three coordinates a vertex, three vertices a triangle. */
  posiciones: Float32Array;
  /** The face normal repeated on its three vertices (flat shading). */
  normales: Float32Array;
  /** Linear RGB a vertex, when the list holds parts of several colours. */
  colores?: Float32Array;
}

export const claveLote = (color: string, material: string | undefined, sinLuz: boolean): string => `${material ?? color}${sinLuz ? "*" : ""}`;

/** Groups the rig's parts by joint and material and places their triangles. */
export function lotesDeRig(rig: Rig): Lote[] {
  const local = nuevoMundo(rig).local;
  const grupos = new Map<string, { lote: Omit<Lote, "posiciones" | "normales">; partes: number[] }>();
  rig.piezas.forEach((p, i) => {
    const sinLuz = p.sinLuz === true;
    const clave = `${p.articulacion}|${claveLote(p.color, p.material, sinLuz)}`;
    let g = grupos.get(clave);
    if (!g) {
      g = { lote: { articulacion: p.articulacion, color: p.color, ...(p.material ? { material: p.material } : {}), sinLuz }, partes: [] };
      grupos.set(clave, g);
    }
    g.partes.push(i);
  });
  const lotes: Lote[] = [];
  for (const { lote, partes } of grupos.values()) {
    let n = 0;
    for (const i of partes) n += triangulos(rig.piezas[i]!).length;
    const pos = new Float32Array(n),
      nor = new Float32Array(n);
    let o = 0;
    for (const i of partes) {
      const m = local[i]!;
      const t = triangulos(rig.piezas[i]!);
      // a mirrored part (negative scale) turns its faces inside out
      const det = m[0]! * (m[5]! * m[10]! - m[6]! * m[9]!) - m[4]! * (m[1]! * m[10]! - m[2]! * m[9]!) + m[8]! * (m[1]! * m[6]! - m[2]! * m[5]!);
      for (let k = 0; k < t.length; k += 9) {
        for (let v = 0; v < 3; v++) {
          const src = det < 0 ? k + 3 * (2 - v) : k + 3 * v;
          const x = t[src]!,
            y = t[src + 1]!,
            z = t[src + 2]!;
          pos[o + 3 * v] = m[0]! * x + m[4]! * y + m[8]! * z + m[12]!;
          pos[o + 3 * v + 1] = m[1]! * x + m[5]! * y + m[9]! * z + m[13]!;
          pos[o + 3 * v + 2] = m[2]! * x + m[6]! * y + m[10]! * z + m[14]!;
        }
        const ax = pos[o + 3]! - pos[o]!,
          ay = pos[o + 4]! - pos[o + 1]!,
          az = pos[o + 5]! - pos[o + 2]!;
        const bx = pos[o + 6]! - pos[o]!,
          by = pos[o + 7]! - pos[o + 1]!,
          bz = pos[o + 8]! - pos[o + 2]!;
        let nx = ay * bz - az * by,
          ny = az * bx - ax * bz,
          nz = ax * by - ay * bx;
        const l = Math.hypot(nx, ny, nz) || 1;
        nx /= l;
        ny /= l;
        nz /= l;
        for (let v = 0; v < 3; v++) {
          nor[o + 3 * v] = nx;
          nor[o + 3 * v + 1] = ny;
          nor[o + 3 * v + 2] = nz;
        }
        o += 9;
      }
    }
    lotes.push({ ...lote, posiciones: pos, normales: nor });
  }
  return lotes;
}

/**
 * A joint's lit parts as one list with a colour on every vertex: on the
 * processor every draw is dear, and without per-material shine the colours
 * are all that tells the parts apart. Unlit parts and the glowing steel
 * (its own emissive light) stay lists of their own.
 */
export function unirPorArticulacion(lotes: readonly Lote[], rgb: (color: string) => readonly [number, number, number]): Lote[] {
  const aparte: Lote[] = [];
  const grupos = new Map<number, Lote[]>();
  for (const l of lotes) {
    if (l.sinLuz || l.material === "acero") aparte.push(l);
    else grupos.set(l.articulacion, [...(grupos.get(l.articulacion) ?? []), l]);
  }
  const unidos: Lote[] = [];
  for (const [articulacion, lista] of grupos) {
    const n = lista.reduce((s, l) => s + l.posiciones.length, 0);
    const posiciones = new Float32Array(n),
      normales = new Float32Array(n),
      colores = new Float32Array(n);
    let o = 0;
    for (const l of lista) {
      posiciones.set(l.posiciones, o);
      normales.set(l.normales, o);
      const [r, g, b] = rgb(l.color);
      for (let k = 0; k < l.posiciones.length; k += 3) {
        colores[o + k] = r;
        colores[o + k + 1] = g;
        colores[o + k + 2] = b;
      }
      o += l.posiciones.length;
    }
    unidos.push({ articulacion, color: "#FFFFFF", sinLuz: false, posiciones, normales, colores });
  }
  return [...unidos, ...aparte];
}

/** A whole rig as one list, each vertex carrying the joint it hangs on. */
export interface RigUnido {
  posiciones: Float32Array;
  normales: Float32Array;
  /** Linear RGB lit by the scene (black on unlit parts). */
  colores: Float32Array;
  /** Linear RGB given off regardless of light: unlit parts and the glowing steel. */
  brillos: Float32Array;
  /** The joint index of every vertex. */
  juntas: Float32Array;
}

/**
 * Every part of a rig in a single list, so a fighter is one draw on the
 * processor: the joints' matrices are applied per vertex. An unlit part is
 * lit black and glows its own colour, which draws it as it would alone.
 */
export function unirRig(lotes: readonly Lote[], rgb: (color: string) => readonly [number, number, number], brilloAcero: string): RigUnido {
  const n = lotes.reduce((s, l) => s + l.posiciones.length, 0);
  const u: RigUnido = {
    posiciones: new Float32Array(n),
    normales: new Float32Array(n),
    colores: new Float32Array(n),
    brillos: new Float32Array(n),
    juntas: new Float32Array(n / 3),
  };
  const negro = [0, 0, 0] as const;
  let o = 0;
  for (const l of lotes) {
    u.posiciones.set(l.posiciones, o);
    u.normales.set(l.normales, o);
    const color = l.sinLuz ? negro : rgb(l.color);
    const brillo = l.sinLuz ? rgb(l.color) : l.material === "acero" ? rgb(brilloAcero) : negro;
    for (let k = 0; k < l.posiciones.length; k += 3) {
      u.colores.set(color, o + k);
      u.brillos.set(brillo, o + k);
      u.juntas[(o + k) / 3] = l.articulacion;
    }
    o += l.posiciones.length;
  }
  return u;
}

/** Where a moving light can be (a box, as `Caja`) and how far it reaches. */
export interface Alcance {
  zona: Caja;
  alcance: number;
}

/**
 * Splits a still list's faces in two: those some light may reach (a point of
 * the face within its reach of the light's box) and those no light can, which
 * the lights add nothing to. Both keep the faces' order.
 */
export function partirCaras(lote: Lote, luces: readonly Alcance[]): { cerca: Lote; lejos: Lote } {
  const p = lote.posiciones;
  const cerca: number[] = [],
    lejos: number[] = [];
  for (let t = 0; t < p.length / 9; t++) {
    const o = 9 * t;
    const alcanzada = luces.some(({ zona, alcance }) => {
      let d2 = 0;
      for (let k = 0; k < 3; k++) {
        const lo = Math.min(p[o + k]!, p[o + 3 + k]!, p[o + 6 + k]!),
          hi = Math.max(p[o + k]!, p[o + 3 + k]!, p[o + 6 + k]!);
        const d = Math.max(0, zona[k]! - hi, lo - zona[3 + k]!);
        d2 += d * d;
      }
      return d2 <= alcance * alcance;
    });
    (alcanzada ? cerca : lejos).push(t);
  }
  const tomar = (caras: number[]): Lote => {
    const copiar = (de: Float32Array) => {
      const a = new Float32Array(9 * caras.length);
      caras.forEach((t, i) => a.set(de.subarray(9 * t, 9 * t + 9), 9 * i));
      return a;
    };
    const l: Lote = { ...lote, posiciones: copiar(lote.posiciones), normales: copiar(lote.normales) };
    if (lote.colores) l.colores = copiar(lote.colores);
    return l;
  };
  return { cerca: tomar(cerca), lejos: tomar(lejos) };
}

/** Lists of one joint and one material as one (the first's joint and material). */
export function juntarLotes(lotes: readonly Lote[]): Lote {
  const juntar = (f: (l: Lote) => Float32Array | undefined): Float32Array => {
    const a = new Float32Array(lotes.reduce((s, l) => s + l.posiciones.length, 0));
    let o = 0;
    for (const l of lotes) {
      a.set(f(l) ?? new Float32Array(l.posiciones.length), o);
      o += l.posiciones.length;
    }
    return a;
  };
  const l: Lote = { ...lotes[0]!, posiciones: juntar((l) => l.posiciones), normales: juntar((l) => l.normales) };
  if (lotes.some((x) => x.colores)) l.colores = juntar((l) => l.colores);
  return l;
}

/** The box holding a list of positions: [minX, minY, minZ, maxX, maxY, maxZ]. */
export function limites(posiciones: Float32Array): number[] {
  const b = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
  for (let i = 0; i < posiciones.length; i += 3) {
    for (let k = 0; k < 3; k++) {
      const v = posiciones[i + k]!;
      if (v < b[k]!) b[k] = v;
      if (v > b[k + 3]!) b[k + 3] = v;
    }
  }
  return b;
}

/** Where a camera may stand: [minX, minY, minZ, maxX, maxY, maxZ]. */
export type Caja = readonly [number, number, number, number, number, number];

/** True when (x, y, z) lies in the box. */
export function dentroDeCaja(c: Caja, x: number, y: number, z: number): boolean {
  return x >= c[0] && x <= c[3] && y >= c[1] && y <= c[4] && z >= c[2] && z <= c[5];
}

/**
 * A still list reordered for the processor, which shades a face's pixels
 * unless the depth test has already failed them: first the faces whose front
 * some point of `caja` sees, nearest to `ojo` first, then the faces no camera
 * in the box can see the front of (they are culled anyway, but each costs its
 * vertices). `vistas` counts the vertices of the first run; drawing only those
 * shows the same picture from anywhere in the box.
 */
export function ordenarParaCaja(lote: Lote, caja: Caja, ojo: readonly [number, number, number]): { lote: Lote; vistas: number } {
  const p = lote.posiciones,
    n = lote.normales;
  const caras = p.length / 9;
  const vista: boolean[] = [],
    distancia = new Float64Array(caras);
  for (let t = 0; t < caras; t++) {
    const o = 9 * t;
    // the largest n · (c − p) over the box's corners, c the camera
    let mejor = 0;
    for (let k = 0; k < 3; k++) mejor += n[o + k]! * (n[o + k]! > 0 ? caja[3 + k]! : caja[k]!) - n[o + k]! * p[o + k]!;
    // a face seen edge-on from the box's rim stays, as rounding may show it
    vista.push(mejor > -1e-4);
    const cx = (p[o]! + p[o + 3]! + p[o + 6]!) / 3 - ojo[0],
      cy = (p[o + 1]! + p[o + 4]! + p[o + 7]!) / 3 - ojo[1],
      cz = (p[o + 2]! + p[o + 5]! + p[o + 8]!) / 3 - ojo[2];
    distancia[t] = cx * cx + cy * cy + cz * cz;
  }
  const orden = Array.from({ length: caras }, (_, t) => t).sort(
    (a, b) => Number(vista[b]) - Number(vista[a]) || distancia[a]! - distancia[b]! || a - b,
  );
  const mover = (de: Float32Array | undefined): Float32Array | undefined => {
    if (!de) return undefined;
    const a = new Float32Array(de.length);
    orden.forEach((t, i) => a.set(de.subarray(9 * t, 9 * t + 9), 9 * i));
    return a;
  };
  const nuevo: Lote = { ...lote, posiciones: mover(p)!, normales: mover(n)! };
  if (lote.colores) nuevo.colores = mover(lote.colores)!;
  return { lote: nuevo, vistas: 3 * vista.filter(Boolean).length };
}
