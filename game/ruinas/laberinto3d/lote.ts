// Everything of one surface kind placed around the hero, joined into one
// mesh at each rebuild: a software renderer pays for every draw call far
// more than for the vertices, so the ruin is drawn in a handful of calls.
import { BufferAttribute, BufferGeometry, Mesh, type Material } from "three";
import type { Modelo, Tipo } from "./modelos";

/** One model's share of one surface kind, ready to be copied. */
export interface Pieza {
  pos: Float32Array;
  nor: Float32Array;
  uv: Float32Array;
  idx: Uint32Array;
}

/** A model split by surface kind. */
export function piezasDe(modelo: Modelo): Map<Tipo, Pieza> {
  const g = modelo.geometria;
  const pos = g.getAttribute("position");
  const nor = g.getAttribute("normal");
  const uv = g.getAttribute("uv");
  const indice = g.index;
  const resultado = new Map<Tipo, Pieza>();
  for (const grupo of g.groups) {
    const tipo = modelo.tipos[grupo.materialIndex ?? 0];
    if (!tipo || !indice) continue;
    let menor = Infinity;
    let mayor = -1;
    for (let k = grupo.start; k < grupo.start + grupo.count; k++) {
      const v = indice.getX(k);
      if (v < menor) menor = v;
      if (v > mayor) mayor = v;
    }
    if (mayor < menor) continue;
    const n = mayor - menor + 1;
    const pieza: Pieza = { pos: new Float32Array(n * 3), nor: new Float32Array(n * 3), uv: new Float32Array(n * 2), idx: new Uint32Array(grupo.count) };
    for (let v = 0; v < n; v++) {
      pieza.pos.set([pos.getX(menor + v), pos.getY(menor + v), pos.getZ(menor + v)], v * 3);
      pieza.nor.set([nor.getX(menor + v), nor.getY(menor + v), nor.getZ(menor + v)], v * 3);
      pieza.uv.set([uv.getX(menor + v), uv.getY(menor + v)], v * 2);
    }
    for (let k = 0; k < grupo.count; k++) pieza.idx[k] = indice.getX(grupo.start + k) - menor;
    resultado.set(tipo, pieza);
  }
  return resultado;
}

export class Lote {
  readonly malla: Mesh;
  private geometria = new BufferGeometry();
  private pos = new Float32Array(0);
  private nor = new Float32Array(0);
  private uv = new Float32Array(0);
  private idx = new Uint32Array(0);
  private vertices = 0;
  private indices = 0;

  constructor(material: Material) {
    this.malla = new Mesh(this.geometria, material);
    // the batch surrounds the camera: culling it as one would never help
    this.malla.frustumCulled = false;
    this.reservar(4096, 8192);
  }

  vaciar(): void {
    this.vertices = 0;
    this.indices = 0;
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
    for (let v = 0; v < n; v++) {
      const a = 3 * v;
      const b = 3 * (base + v);
      const px = p.pos[a];
      const pz = p.pos[a + 2];
      // a turn about y: x' = x·cos + z·sin, z' = −x·sin + z·cos
      this.pos[b] = x + px * c + pz * s;
      this.pos[b + 1] = y + p.pos[a + 1];
      this.pos[b + 2] = z - px * s + pz * c;
      const nx = p.nor[a];
      const nz = p.nor[a + 2];
      this.nor[b] = nx * c + nz * s;
      this.nor[b + 1] = p.nor[a + 1];
      this.nor[b + 2] = -nx * s + nz * c;
      this.uv[2 * (base + v)] = p.uv[2 * v];
      this.uv[2 * (base + v) + 1] = p.uv[2 * v + 1];
    }
    for (let k = 0; k < p.idx.length; k++) this.idx[this.indices + k] = base + p.idx[k];
    this.vertices += n;
    this.indices += p.idx.length;
  }

  /** Hands the filled part to the graphics card. */
  cerrar(): void {
    const g = this.geometria;
    for (const nombre of ["position", "normal", "uv"]) {
      const a = g.getAttribute(nombre) as BufferAttribute;
      a.clearUpdateRanges();
      a.addUpdateRange(0, this.vertices * a.itemSize);
      a.needsUpdate = true;
    }
    const i = g.index!;
    i.clearUpdateRanges();
    i.addUpdateRange(0, this.indices);
    i.needsUpdate = true;
    g.setDrawRange(0, this.indices);
    this.malla.visible = this.indices > 0;
  }

  dispose(): void {
    this.geometria.dispose();
  }

  private reservar(vertices: number, indices: number): void {
    const pos = new Float32Array(vertices * 3);
    const nor = new Float32Array(vertices * 3);
    const uv = new Float32Array(vertices * 2);
    const idx = new Uint32Array(indices);
    pos.set(this.pos.subarray(0, this.vertices * 3));
    nor.set(this.nor.subarray(0, this.vertices * 3));
    uv.set(this.uv.subarray(0, this.vertices * 2));
    idx.set(this.idx.subarray(0, this.indices));
    this.pos = pos;
    this.nor = nor;
    this.uv = uv;
    this.idx = idx;
    // new buffers need new graphics buffers: the old ones are let go
    this.geometria.dispose();
    this.geometria.setAttribute("position", new BufferAttribute(pos, 3));
    this.geometria.setAttribute("normal", new BufferAttribute(nor, 3));
    this.geometria.setAttribute("uv", new BufferAttribute(uv, 2));
    this.geometria.setIndex(new BufferAttribute(idx, 1));
  }
}
