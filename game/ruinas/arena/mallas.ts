// Flat triangles of the unit shapes (nine numbers a triangle, counter-
// clockwise seen from outside), made once per shape and reused.
import type { Pieza } from "../luchadores/rig";

function caja(): number[] {
  const v: number[] = [];
  const cara = (o: number[], a: number[], b: number[]) => {
    // o + a + b spans the face; written so the normal a × b points outwards
    const p = (s: number, t: number) => [o[0]! + a[0]! * s + b[0]! * t, o[1]! + a[1]! * s + b[1]! * t, o[2]! + a[2]! * s + b[2]! * t];
    v.push(...p(0, 0), ...p(1, 0), ...p(1, 1), ...p(0, 0), ...p(1, 1), ...p(0, 1));
  };
  const h = 0.5;
  cara([-h, -h, h], [1, 0, 0], [0, 1, 0]);
  cara([h, -h, -h], [-1, 0, 0], [0, 1, 0]);
  cara([h, -h, h], [0, 0, -1], [0, 1, 0]);
  cara([-h, -h, -h], [0, 0, 1], [0, 1, 0]);
  cara([-h, h, h], [1, 0, 0], [0, 0, -1]);
  cara([-h, -h, -h], [1, 0, 0], [0, 0, 1]);
  return v;
}

// Small ovoids are seen as a few pixels: eight faces are enough.
function octaedro(): number[] {
  const p = [
    [1, 0, 0],
    [-1, 0, 0],
    [0, 1, 0],
    [0, -1, 0],
    [0, 0, 1],
    [0, 0, -1],
  ];
  const caras = [
    [0, 2, 4],
    [2, 1, 4],
    [1, 3, 4],
    [3, 0, 4],
    [2, 0, 5],
    [1, 2, 5],
    [3, 1, 5],
    [0, 3, 5],
  ];
  const v: number[] = [];
  for (const c of caras) for (const i of c) v.push(...p[i]!);
  return v;
}

function ovalo(): number[] {
  const t = (1 + Math.sqrt(5)) / 2;
  const p = [
    [-1, t, 0],
    [1, t, 0],
    [-1, -t, 0],
    [1, -t, 0],
    [0, -1, t],
    [0, 1, t],
    [0, -1, -t],
    [0, 1, -t],
    [t, 0, -1],
    [t, 0, 1],
    [-t, 0, -1],
    [-t, 0, 1],
  ].map((q) => {
    const l = Math.hypot(q[0]!, q[1]!, q[2]!);
    return [q[0]! / l, q[1]! / l, q[2]! / l];
  });
  const caras = [
    [0, 11, 5],
    [0, 5, 1],
    [0, 1, 7],
    [0, 7, 10],
    [0, 10, 11],
    [1, 5, 9],
    [5, 11, 4],
    [11, 10, 2],
    [10, 7, 6],
    [7, 1, 8],
    [3, 9, 4],
    [3, 4, 2],
    [3, 2, 6],
    [3, 6, 8],
    [3, 8, 9],
    [4, 9, 5],
    [2, 4, 11],
    [6, 2, 10],
    [8, 6, 7],
    [9, 8, 1],
  ];
  const v: number[] = [];
  for (const c of caras) for (const i of c) v.push(...p[i]!);
  return v;
}

function tubo(ahusado: number, lados: number, tapas: boolean): number[] {
  const v: number[] = [];
  for (let k = 0; k < lados; k++) {
    const a0 = (k / lados) * 2 * Math.PI,
      a1 = ((k + 1) / lados) * 2 * Math.PI;
    const b0 = [Math.sin(a0), -0.5, Math.cos(a0)],
      b1 = [Math.sin(a1), -0.5, Math.cos(a1)];
    const t0 = [Math.sin(a0) * ahusado, 0.5, Math.cos(a0) * ahusado],
      t1 = [Math.sin(a1) * ahusado, 0.5, Math.cos(a1) * ahusado];
    v.push(...b0, ...b1, ...t1, ...b0, ...t1, ...t0);
    if (!tapas) continue;
    v.push(0, 0.5, 0, ...t0, ...t1);
    v.push(0, -0.5, 0, ...b1, ...b0);
  }
  return v;
}

function prisma(contorno: readonly (readonly [number, number])[]): number[] {
  const v: number[] = [];
  let cx = 0,
    cy = 0;
  for (const [x, y] of contorno) {
    cx += x / contorno.length;
    cy += y / contorno.length;
  }
  // the outline may run either way round: keep the front face towards +z
  let area = 0;
  for (let k = 0; k < contorno.length; k++) {
    const a = contorno[k]!,
      b = contorno[(k + 1) % contorno.length]!;
    area += a[0] * b[1] - b[0] * a[1];
  }
  const s = area >= 0 ? 1 : -1;
  for (let k = 0; k < contorno.length; k++) {
    const a = contorno[k]!,
      b = contorno[(k + 1) % contorno.length]!;
    const [p, q] = s > 0 ? [a, b] : [b, a];
    v.push(cx, cy, 0.5, p[0], p[1], 0.5, q[0], q[1], 0.5);
    v.push(cx, cy, -0.5, q[0], q[1], -0.5, p[0], p[1], -0.5);
    v.push(p[0], p[1], -0.5, q[0], q[1], -0.5, q[0], q[1], 0.5, p[0], p[1], -0.5, q[0], q[1], 0.5, p[0], p[1], 0.5);
  }
  return v;
}

// The convex unit shapes are centred on the origin: every face must turn away from it.
function haciaFuera(v: Float32Array): void {
  for (let i = 0; i < v.length; i += 9) {
    const ax = v[i + 3]! - v[i]!,
      ay = v[i + 4]! - v[i + 1]!,
      az = v[i + 5]! - v[i + 2]!;
    const bx = v[i + 6]! - v[i]!,
      by = v[i + 7]! - v[i + 1]!,
      bz = v[i + 8]! - v[i + 2]!;
    const nx = ay * bz - az * by,
      ny = az * bx - ax * bz,
      nz = ax * by - ay * bx;
    const cx = v[i]! + v[i + 3]! + v[i + 6]!,
      cy = v[i + 1]! + v[i + 4]! + v[i + 7]!,
      cz = v[i + 2]! + v[i + 5]! + v[i + 8]!;
    if (nx * cx + ny * cy + nz * cz < 0) {
      for (let k = 0; k < 3; k++) {
        const t = v[i + 3 + k]!;
        v[i + 3 + k] = v[i + 6 + k]!;
        v[i + 6 + k] = t;
      }
    }
  }
}

const cache = new Map<string, Float32Array>();

/**
 * The triangles of a part in its own unit space, as few as its size allows:
 * small ovoids get eight faces, thin tubes five sides, and bands or tubes
 * longer than they are wide no end caps (they sit inside the joints).
 */
export function triangulos(p: Pieza): Float32Array {
  const [sx, sy, sz] = p.escala;
  const pequeno = Math.max(Math.abs(sx), Math.abs(sy), Math.abs(sz)) < 0.13;
  const lados = Math.abs(sx) < 0.07 ? 5 : 7;
  const tapas = !p.abierto && Math.abs(sy) < 2 * Math.abs(sx);
  const clave =
    p.forma === "tubo"
      ? `tubo${(p.ahusado ?? 1).toFixed(3)}:${lados}:${tapas}`
      : p.forma === "ovalo"
        ? pequeno
          ? "octaedro"
          : "ovalo"
        : p.forma === "prisma"
          ? ""
          : p.forma;
  if (clave) {
    const hecho = cache.get(clave);
    if (hecho) return hecho;
  }
  const v =
    p.forma === "caja"
      ? caja()
      : p.forma === "ovalo"
        ? pequeno
          ? octaedro()
          : ovalo()
        : p.forma === "tubo"
          ? tubo(p.ahusado ?? 1, lados, tapas)
          : prisma(p.contorno ?? []);
  const f = new Float32Array(v);
  if (p.forma !== "prisma") haciaFuera(f);
  if (clave) cache.set(clave, f);
  return f;
}
