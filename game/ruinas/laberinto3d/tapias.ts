// The wall panels' faces as bare sheets, for a depth-only pass before the
// main one. A software renderer shades every fragment it rasterises, hidden
// or not; with the nearest face's depth at hand the surface program can
// leave at once the fragments that lie behind it. Each face is opaque from
// the floor to at least ALTO_MURO over its whole edge, so the sheets never
// hide what the player could see.
import { BufferAttribute, BufferGeometry, Mesh, type Material } from "three";
import { ALTO_MURO } from "./oclusion";

export class Tapias {
  readonly malla: Mesh;
  private geometria = new BufferGeometry();
  private pos = new Float32Array(0);
  private idx = new Uint32Array(0);

  constructor(material: Material) {
    this.malla = new Mesh(this.geometria, material);
    // the sheets surround the camera: culling them as one would never help
    this.malla.frustumCulled = false;
  }

  /** One sheet per edge of `muros` (flat x0, z0, x1, z1 quadruples), from the floor to ALTO_MURO. */
  poner(muros: ArrayLike<number>): void {
    const n = Math.floor(muros.length / 4);
    if (this.pos.length < n * 12) {
      this.pos = new Float32Array(Math.max(64, 2 * n) * 12);
      this.idx = new Uint32Array(this.pos.length / 2);
      this.geometria.setAttribute("position", new BufferAttribute(this.pos, 3));
      this.geometria.setIndex(new BufferAttribute(this.idx, 1));
    }
    for (let k = 0; k < n; k++) {
      const [x0, z0, x1, z1] = [muros[4 * k], muros[4 * k + 1], muros[4 * k + 2], muros[4 * k + 3]];
      this.pos.set([x0, 0, z0, x1, 0, z1, x1, ALTO_MURO, z1, x0, ALTO_MURO, z0], 12 * k);
      this.idx.set([4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3], 6 * k);
    }
    this.geometria.getAttribute("position").needsUpdate = true;
    this.geometria.index!.needsUpdate = true;
    this.geometria.setDrawRange(0, 6 * n);
    this.malla.visible = n > 0;
  }

  dispose(): void {
    this.geometria.dispose();
  }
}
