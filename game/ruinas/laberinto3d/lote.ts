// The floor tiles around the hero joined into one mesh at each rebuild: they
// are many small models of few triangles, cheaper to copy than to draw one
// by one. Each frame the pieces the walls hide are left out of the drawn
// triangles, which a software renderer would otherwise shade for nothing.
import { BufferAttribute, BufferGeometry, Mesh, type Material } from "three";
import type { Oclusion } from "./oclusion";

/** One model's arrays, ready to be copied. */
export interface Pieza {
  pos: Float32Array;
  nor: Float32Array;
  uv: Float32Array;
  ras: Float32Array;
  idx: Uint32Array;
}

export function piezaDe(g: BufferGeometry): Pieza {
  const arr = (n: string) => g.getAttribute(n).array as Float32Array;
  const indice = g.index!;
  return { pos: arr("position"), nor: arr("normal"), uv: arr("uv"), ras: arr("rasgos"), idx: Uint32Array.from(indice.array as ArrayLike<number>) };
}

export class Lote {
  readonly malla: Mesh;
  private geometria = new BufferGeometry();
  private pos = new Float32Array(0);
  private nor = new Float32Array(0);
  private uv = new Float32Array(0);
  private ras = new Float32Array(0);
  /** The drawn triangles: every piece's, or the unhidden ones'. */
  private idx = new Uint32Array(0);
  /** Every piece's triangles, as added. */
  private todos = new Uint32Array(0);
  private vertices = 0;
  private indices = 0;
  /** Per piece: first index, index count, min x, min z, max x, max z, top. */
  private partes = new Float64Array(7 * 64);
  private cuantas = 0;
  private tapadas = new Uint8Array(64);
  private dibujados = 0;

  constructor(material: Material) {
    this.malla = new Mesh(this.geometria, material);
    // the batch surrounds the camera: culling it as one would never help
    this.malla.frustumCulled = false;
    this.reservar(4096, 8192);
  }

  vaciar(): void {
    this.vertices = 0;
    this.indices = 0;
    this.cuantas = 0;
  }

  /** Adds a piece turned by `giro` about y and moved to (x, y, z). */
  agregar(p: Pieza, x: number, y: number, z: number, giro: number): void {
    const n = p.pos.length / 3;
    if (this.vertices + n > this.pos.length / 3 || this.indices + p.idx.length > this.idx.length) {
      this.reservar(Math.max(2 * (this.vertices + n), 4096), Math.max(2 * (this.indices + p.idx.length), 8192));
    }
    const c = Math.cos(giro);
    const s = Math.sin(giro);
    const base = this.vertices;
    let minX = Infinity;
    let minZ = Infinity;
    let maxX = -Infinity;
    let maxZ = -Infinity;
    let arriba = -Infinity;
    for (let v = 0; v < n; v++) {
      const a = 3 * v;
      const b = 3 * (base + v);
      const px = p.pos[a];
      const pz = p.pos[a + 2];
      // a turn about y: x' = x·cos + z·sin, z' = −x·sin + z·cos
      this.pos[b] = x + px * c + pz * s;
      this.pos[b + 1] = y + p.pos[a + 1];
      this.pos[b + 2] = z - px * s + pz * c;
      minX = Math.min(minX, this.pos[b]);
      maxX = Math.max(maxX, this.pos[b]);
      minZ = Math.min(minZ, this.pos[b + 2]);
      maxZ = Math.max(maxZ, this.pos[b + 2]);
      arriba = Math.max(arriba, this.pos[b + 1]);
      const nx = p.nor[a];
      const nz = p.nor[a + 2];
      this.nor[b] = nx * c + nz * s;
      this.nor[b + 1] = p.nor[a + 1];
      this.nor[b + 2] = -nx * s + nz * c;
      this.uv[2 * (base + v)] = p.uv[2 * v];
      this.uv[2 * (base + v) + 1] = p.uv[2 * v + 1];
      this.ras[b] = p.ras[a];
      this.ras[b + 1] = p.ras[a + 1];
      this.ras[b + 2] = p.ras[a + 2];
    }
    for (let k = 0; k < p.idx.length; k++) this.todos[this.indices + k] = base + p.idx[k];
    if (7 * (this.cuantas + 1) > this.partes.length) {
      const partes = new Float64Array(2 * this.partes.length);
      partes.set(this.partes);
      this.partes = partes;
      this.tapadas = new Uint8Array(partes.length / 7);
    }
    this.partes.set([this.indices, p.idx.length, minX, minZ, maxX, maxZ, arriba], 7 * this.cuantas);
    this.cuantas += 1;
    this.vertices += n;
    this.indices += p.idx.length;
  }

  /** Hands the filled part to the graphics card, every piece drawn. */
  cerrar(): void {
    const g = this.geometria;
    for (const nombre of ["position", "normal", "uv", "rasgos"]) {
      const a = g.getAttribute(nombre) as BufferAttribute;
      a.clearUpdateRanges();
      a.addUpdateRange(0, this.vertices * a.itemSize);
      a.needsUpdate = true;
    }
    this.idx.set(this.todos.subarray(0, this.indices));
    this.tapadas.fill(0, 0, this.cuantas);
    this.entregar(this.indices);
  }

  /** Draws only the pieces `oclusion` does not hide; nothing is sent when that set has not changed. */
  recortar(oclusion: Oclusion): void {
    let cambio = false;
    const q = this.partes;
    for (let k = 0; k < this.cuantas; k++) {
      const b = 7 * k;
      const tapada = oclusion.tapado(q[b + 2], q[b + 3], q[b + 4], q[b + 5], q[b + 6]) ? 1 : 0;
      if (tapada !== this.tapadas[k]) cambio = true;
      this.tapadas[k] = tapada;
    }
    if (!cambio) return;
    let n = 0;
    for (let k = 0; k < this.cuantas; k++) {
      if (this.tapadas[k]) continue;
      const desde = q[7 * k];
      const cuenta = q[7 * k + 1];
      this.idx.set(this.todos.subarray(desde, desde + cuenta), n);
      n += cuenta;
    }
    this.entregar(n);
  }

  /** Index count drawn now. */
  get indicesDibujados(): number {
    return this.dibujados;
  }

  dispose(): void {
    this.geometria.dispose();
  }

  private entregar(n: number): void {
    const i = this.geometria.index!;
    i.clearUpdateRanges();
    i.addUpdateRange(0, n);
    i.needsUpdate = true;
    this.geometria.setDrawRange(0, n);
    this.malla.visible = n > 0;
    this.dibujados = n;
  }

  private reservar(vertices: number, indices: number): void {
    const pos = new Float32Array(vertices * 3);
    const nor = new Float32Array(vertices * 3);
    const uv = new Float32Array(vertices * 2);
    const ras = new Float32Array(vertices * 3);
    const idx = new Uint32Array(indices);
    const todos = new Uint32Array(indices);
    pos.set(this.pos.subarray(0, this.vertices * 3));
    nor.set(this.nor.subarray(0, this.vertices * 3));
    uv.set(this.uv.subarray(0, this.vertices * 2));
    ras.set(this.ras.subarray(0, this.vertices * 3));
    todos.set(this.todos.subarray(0, this.indices));
    this.pos = pos;
    this.nor = nor;
    this.uv = uv;
    this.ras = ras;
    this.idx = idx;
    this.todos = todos;
    // new buffers need new graphics buffers: the old ones are let go
    this.geometria.dispose();
    this.geometria.setAttribute("position", new BufferAttribute(pos, 3));
    this.geometria.setAttribute("normal", new BufferAttribute(nor, 3));
    this.geometria.setAttribute("uv", new BufferAttribute(uv, 2));
    this.geometria.setAttribute("rasgos", new BufferAttribute(ras, 3));
    this.geometria.setIndex(new BufferAttribute(idx, 1));
  }
}
