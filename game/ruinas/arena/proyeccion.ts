// Projecting arena points onto the screen from the arena camera.
import type { Camara } from "./camara";

export interface Proyector {
  ancho: number;
  alto: number;
  px: number;
  py: number;
  pz: number;
  rx: number;
  ry: number;
  rz: number;
  ux: number;
  uy: number;
  uz: number;
  fx: number;
  fy: number;
  fz: number;
  foco: number;
}

export function nuevoProyector(): Proyector {
  return { ancho: 1, alto: 1, px: 0, py: 0, pz: 0, rx: 1, ry: 0, rz: 0, ux: 0, uy: 1, uz: 0, fx: 0, fy: 0, fz: -1, foco: 1 };
}

/** Sets the view from the camera for a screen of the given size. */
export function enfocar(p: Proyector, c: Camara, ancho: number, alto: number): Proyector {
  p.ancho = ancho;
  p.alto = alto;
  p.px = c.pos[0]!;
  p.py = c.pos[1]!;
  p.pz = c.pos[2]!;
  let fx = c.mira[0]! - p.px,
    fy = c.mira[1]! - p.py,
    fz = c.mira[2]! - p.pz;
  const lf = Math.hypot(fx, fy, fz) || 1;
  fx /= lf;
  fy /= lf;
  fz /= lf;
  // right = forward × up(0, 1, 0); up = right × forward
  let rx = -fz,
    rz = fx;
  const lr = Math.hypot(rx, rz) || 1;
  rx /= lr;
  rz /= lr;
  p.fx = fx;
  p.fy = fy;
  p.fz = fz;
  p.rx = rx;
  p.ry = 0;
  p.rz = rz;
  p.ux = -rz * fy;
  p.uy = rz * fx - rx * fz;
  p.uz = rx * fy;
  p.foco = alto / 2 / Math.tan(c.fov / 2);
  return p;
}

/** Screen x, y and depth of a point into out[o..o+2]; depth ≤ 0 is behind the camera. */
export function proyectar(p: Proyector, x: number, y: number, z: number, out: Float64Array | Float32Array, o = 0): number {
  const dx = x - p.px,
    dy = y - p.py,
    dz = z - p.pz;
  const zc = dx * p.fx + dy * p.fy + dz * p.fz;
  const xc = dx * p.rx + dy * p.ry + dz * p.rz;
  const yc = dx * p.ux + dy * p.uy + dz * p.uz;
  const q = zc > 1e-4 ? p.foco / zc : 0;
  out[o] = p.ancho / 2 + xc * q;
  out[o + 1] = p.alto / 2 - yc * q;
  out[o + 2] = zc;
  return zc;
}
