// The fixed ruin as one instanced mesh per model key: a rebuild only writes
// the placements' matrices, and each frame keeps the ones the camera can see,
// so a software renderer neither copies nor shades the models behind it.
import { Box3, Frustum, Group, InstancedMesh, Matrix4, Sphere, Vector3, type BufferGeometry, type Camera, type Material } from "three";
import type { Oclusion } from "./oclusion";

interface Tanda {
  malla: InstancedMesh;
  /** Every placement's matrix, 16 floats each. */
  todas: Float32Array;
  /** Every placement's bounds seen from above and its top: min x, min z, max x, max z, top. */
  cajas: Float32Array;
  n: number;
  centro: Vector3;
  radio: number;
  caja: Box3;
}

const esfera = new Sphere();
// visible placements of one key and their distances, sorted nearest first
let orden = new Int32Array(64);
let lejos = new Float32Array(64);
const recorte = new Frustum();
const proyeccion = new Matrix4();

export class Ejemplares {
  readonly grupo = new Group();
  private tandas = new Map<string, Tanda>();

  /** Every group two-sided: for a model the eye may stand inside. */
  private dobles: Material[] | null;

  /**
   * @param material one material, or one per group for models split by
   * partirCerrados and what follows it
   * @param dobles the same, two-sided (else the closed group's is the rest's)
   */
  constructor(
    private geometria: (clave: string) => BufferGeometry,
    private material: Material | Material[],
    dobles?: Material[],
  ) {
    this.dobles = dobles ?? (Array.isArray(material) ? [material[1], ...material.slice(1)] : null);
  }

  vaciar(): void {
    for (const t of this.tandas.values()) t.n = 0;
  }

  /** A placement of `clave` turned by `giro` about y and moved to (x, y, z). */
  agregar(clave: string, x: number, y: number, z: number, giro: number): void {
    let t = this.tandas.get(clave);
    if (!t) {
      const g = this.geometria(clave);
      const s = g.boundingSphere!;
      if (!g.boundingBox) g.computeBoundingBox();
      t = {
        malla: this.nueva(g, 8),
        todas: new Float32Array(8 * 16),
        cajas: new Float32Array(8 * 5),
        n: 0,
        centro: s.center.clone(),
        radio: s.radius,
        caja: g.boundingBox!.clone(),
      };
      this.tandas.set(clave, t);
    }
    if ((t.n + 1) * 16 > t.todas.length) {
      const todas = new Float32Array(t.todas.length * 2);
      todas.set(t.todas);
      t.todas = todas;
      const cajas = new Float32Array(t.cajas.length * 2);
      cajas.set(t.cajas);
      t.cajas = cajas;
      this.grupo.remove(t.malla);
      t.malla.dispose();
      t.malla = this.nueva(t.malla.geometry, todas.length / 16);
    }
    const c = Math.cos(giro);
    const s = Math.sin(giro);
    t.todas.set([c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1], t.n * 16);
    // the turned box's bounds: x' = x·cos + z·sin, z' = −x·sin + z·cos
    const { min, max } = t.caja;
    const mx = (min.x + max.x) / 2;
    const mz = (min.z + max.z) / 2;
    const hx = (max.x - min.x) / 2;
    const hz = (max.z - min.z) / 2;
    const cx = x + mx * c + mz * s;
    const cz = z - mx * s + mz * c;
    const ax = Math.abs(c) * hx + Math.abs(s) * hz;
    const az = Math.abs(s) * hx + Math.abs(c) * hz;
    t.cajas.set([cx - ax, cz - az, cx + ax, cz + az, y + max.y], t.n * 5);
    t.n += 1;
  }

  /** Shows every placement (the shadow map wants them all), two-sided. */
  todas(): void {
    for (const t of this.tandas.values()) {
      this.mostrar(t, t.n, t.todas);
      if (this.dobles) t.malla.material = this.dobles;
    }
  }

  /**
   * Keeps only the placements whose bounds meet the camera's view and that
   * no panel hides (when `oclusion` is given), and draws the models nearest
   * first so that hidden stone is rejected by depth where the renderer can.
   * `propios` draws the split models with other materials (the shadow pass's).
   */
  recortar(camara: Camera, oclusion: Oclusion | null = null, propios: Material[] | null = null): void {
    proyeccion.multiplyMatrices(camara.projectionMatrix, camara.matrixWorldInverse);
    recorte.setFromProjectionMatrix(proyeccion);
    const ojo = camara.position;
    for (const t of this.tandas.values()) {
      const destino = t.malla.instanceMatrix.array as Float32Array;
      if (orden.length < t.n) {
        orden = new Int32Array(2 * t.n);
        lejos = new Float32Array(2 * t.n);
      }
      let k = 0;
      let adentro = false;
      for (let e = 0; e < t.n; e++) {
        const m = t.todas;
        const b = e * 16;
        const cx = t.centro.x;
        const cz = t.centro.z;
        esfera.center.set(m[b] * cx + m[b + 8] * cz + m[b + 12], t.centro.y + m[b + 13], m[b + 2] * cx + m[b + 10] * cz + m[b + 14]);
        esfera.radius = t.radio;
        if (!recorte.intersectsSphere(esfera)) continue;
        const cj = t.cajas;
        const q5 = e * 5;
        if (oclusion && oclusion.tapado(cj[q5], cj[q5 + 1], cj[q5 + 2], cj[q5 + 3], cj[q5 + 4])) continue;
        // from inside a solid its back is what shows
        if (ojo.x >= cj[q5] && ojo.x <= cj[q5 + 2] && ojo.z >= cj[q5 + 1] && ojo.z <= cj[q5 + 3] && ojo.y <= cj[q5 + 4]) adentro = true;
        const d = esfera.center.distanceToSquared(ojo);
        let q = k++;
        for (; q > 0 && lejos[q - 1] > d; q--) {
          lejos[q] = lejos[q - 1];
          orden[q] = orden[q - 1];
        }
        lejos[q] = d;
        orden[q] = e;
      }
      for (let v = 0; v < k; v++) {
        const b = orden[v] * 16;
        for (let q = 0; q < 16; q++) destino[v * 16 + q] = t.todas[b + q];
      }
      this.fijar(t, k);
      t.malla.renderOrder = k > 0 ? Math.round(Math.sqrt(lejos[0]) * 4) : 0;
      if (propios) t.malla.material = propios;
      else if (this.dobles) t.malla.material = adentro ? this.dobles : this.material;
    }
  }

  /** Instances drawn now, for the benchmark. */
  contar(): { claves: number; ejemplares: number; triangulos: number } {
    let ejemplares = 0;
    let triangulos = 0;
    for (const t of this.tandas.values()) {
      if (!t.malla.visible) continue;
      ejemplares += t.malla.count;
      triangulos += (t.malla.count * t.malla.geometry.index!.count) / 3;
    }
    return { claves: this.tandas.size, ejemplares, triangulos };
  }

  dispose(): void {
    for (const t of this.tandas.values()) t.malla.dispose();
    this.tandas.clear();
    this.grupo.clear();
  }

  private nueva(g: BufferGeometry, capacidad: number): InstancedMesh {
    const malla = new InstancedMesh(g, this.material, capacidad);
    malla.frustumCulled = false;
    malla.count = 0;
    malla.visible = false;
    this.grupo.add(malla);
    return malla;
  }

  private mostrar(t: Tanda, n: number, origen: Float32Array): void {
    const destino = t.malla.instanceMatrix.array as Float32Array;
    for (let q = 0; q < n * 16; q++) destino[q] = origen[q];
    this.fijar(t, n);
  }

  private fijar(t: Tanda, n: number): void {
    t.malla.count = n;
    t.malla.visible = n > 0;
    const a = t.malla.instanceMatrix;
    a.clearUpdateRanges();
    a.addUpdateRange(0, n * 16);
    a.needsUpdate = true;
  }
}
