// The seeded model builder: primitives are transformed and appended into one
// set of growing arrays, every vertex tagged with its surface kind, occlusion
// and brightness (`rasgos`), so a whole model is one mesh for one program.
// The generator is the game's own, so a key always gives the same mesh.
import {
  BoxGeometry,
  BufferAttribute,
  BufferGeometry,
  CylinderGeometry,
  Euler,
  IcosahedronGeometry,
  Quaternion,
  TorusGeometry,
  Vector3,
} from "three";
import { RoundedBoxGeometry } from "three/addons/geometries/RoundedBoxGeometry.js";
import { aleatorio } from "../../maze";

/** Surface kinds, as the surface program reads them. */
export const TIPO = {
  suelo: 0,
  muro: 1,
  piedra: 2,
  bronce: 3,
  hierro: 4,
  oro: 5,
  hojas: 6,
  tela: 7,
  pelo: 8,
  brasa: 9,
  azul: 10,
  pelaje: 11,
} as const;
export const TIPOS_VALIDOS = 12;

export type Giro = Quaternion | readonly [number, number, number] | undefined;
export type Escala = number | readonly [number, number, number];
type V3 = readonly [number, number, number];

const cuaternion = new Quaternion();
const euler = new Euler();
const arriba = new Vector3(0, 1, 0);

function aCuaternion(giro: Giro, destino: Quaternion): Quaternion {
  if (!giro) return destino.identity();
  if (giro instanceof Quaternion) return destino.copy(giro);
  return destino.setFromEuler(euler.set(giro[0], giro[1], giro[2], "XYZ"));
}

export class Modelador {
  private pos: number[] = [];
  private nor: number[] = [];
  private uv: number[] = [];
  private ras: number[] = [];
  private idx: number[] = [];
  private primitivas = new Map<string, BufferGeometry>();
  private azar: () => number;

  /**
   * @param ligero fewer pieces and segments, for renderers that shade every
   * vertex in software
   */
  constructor(
    semilla = 8,
    readonly ligero = false,
  ) {
    this.azar = aleatorio(semilla);
  }

  /** n pieces, or a fraction of them in a light model. */
  cuantos(n: number, fraccion: number): number {
    return this.ligero ? Math.max(1, Math.round(n * fraccion)) : n;
  }

  rng(): number {
    return this.azar();
  }

  /** A value in [a, b) from the generator. */
  entre(a: number, b: number): number {
    return a + (b - a) * this.azar();
  }

  get vertices(): number {
    return this.pos.length / 3;
  }

  solido(
    geo: BufferGeometry,
    tipo: number,
    x: number,
    y: number,
    z: number,
    escala: Escala = 1,
    giro?: Giro,
    brillo = 1,
    oclusion = 1,
    escalaUV = 1,
  ): void {
    const du = this.azar();
    const dv = this.azar();
    const [sx, sy, sz] = typeof escala === "number" ? [escala, escala, escala] : escala;
    const q = aCuaternion(giro, cuaternion);
    const p = geo.getAttribute("position");
    const n = geo.getAttribute("normal");
    const uv = geo.getAttribute("uv");
    const base = this.vertices;
    const v = new Vector3();
    const m = new Vector3();
    for (let k = 0; k < p.count; k++) {
      v.set(p.getX(k) * sx, p.getY(k) * sy, p.getZ(k) * sz).applyQuaternion(q);
      m.set(n.getX(k) / sx, n.getY(k) / sy, n.getZ(k) / sz)
        .applyQuaternion(q)
        .normalize();
      this.pos.push(v.x + x, v.y + y, v.z + z);
      this.nor.push(m.x, m.y, m.z);
      if (tipo === TIPO.hojas && uv) {
        this.uv.push(uv.getX(k), uv.getY(k));
      } else {
        const ax = Math.abs(m.x);
        const ay = Math.abs(m.y);
        const az = Math.abs(m.z);
        let a: number;
        let b: number;
        if (ay >= ax && ay >= az) [a, b] = [v.x, v.z];
        else if (ax > az) [a, b] = [v.z, v.y];
        else [a, b] = [v.x, v.y];
        this.uv.push(a * escalaUV + du, b * escalaUV + dv);
      }
      this.ras.push(tipo, oclusion, brillo);
    }
    const indice = geo.index;
    if (indice) for (let k = 0; k < indice.count; k++) this.idx.push(base + indice.getX(k));
    else for (let k = 0; k < p.count; k++) this.idx.push(base + k);
  }

  comun(clave: string, hacer: () => BufferGeometry): BufferGeometry {
    let g = this.primitivas.get(clave);
    if (!g) this.primitivas.set(clave, (g = hacer()));
    return g;
  }

  /** A box standing centred on (x, y, z); a corner radius rounds it. */
  caja(tipo: number, x: number, y: number, z: number, an: number, al: number, pr: number, radio = 0, giro?: Giro, brillo = 1, oclusion = 1): void {
    const escalaUV = tipo === TIPO.piedra ? 0.65 : 2.5;
    if (radio > 0) {
      const r = Math.min(radio, an / 2, al / 2, pr / 2) * 0.999;
      const g = this.comun(`r${an.toFixed(3)},${al.toFixed(3)},${pr.toFixed(3)},${r.toFixed(3)}`, () => new RoundedBoxGeometry(an, al, pr, 1, r));
      this.solido(g, tipo, x, y, z, 1, giro, brillo, oclusion, escalaUV);
    } else {
      this.solido(
        this.comun("c", () => new BoxGeometry(1, 1, 1)),
        tipo,
        x,
        y,
        z,
        [an, al, pr],
        giro,
        brillo,
        oclusion,
        escalaUV,
      );
    }
  }

  /** A cylinder or cone centred on (x, y, z), axis along y before the turn. */
  cilindro(
    tipo: number,
    x: number,
    y: number,
    z: number,
    arriba_: number,
    abajo: number,
    alto: number,
    segmentos = 24,
    giro?: Giro,
    brillo = 1,
    oclusion = 1,
    abierto = false,
  ): void {
    if (this.ligero) segmentos = Math.max(Math.min(segmentos, 6), Math.ceil(segmentos / 3));
    const mayor = Math.max(arriba_, abajo, 1e-6);
    const a = arriba_ / mayor;
    const b = abajo / mayor;
    const g = this.comun(
      `y${a.toFixed(4)},${b.toFixed(4)},${segmentos},${abierto ? 1 : 0}`,
      () => new CylinderGeometry(a, b, 1, segmentos, 1, abierto),
    );
    this.solido(g, tipo, x, y, z, [mayor, alto, mayor], giro, brillo, oclusion, tipo === TIPO.piedra ? 0.68 : 1.94);
  }

  /** A torus of six tube sides, in the x-y plane unless turned. */
  aro(tipo: number, x: number, y: number, z: number, radio: number, tubo: number, giro?: Giro, brillo = 1, segmentos = 40): void {
    const r = tubo / radio;
    const lados = this.ligero ? 4 : 6;
    if (this.ligero) segmentos = Math.max(8, Math.ceil(segmentos / 3));
    const g = this.comun(`t${r.toFixed(4)},${segmentos}`, () => new TorusGeometry(1, r, lados, segmentos));
    this.solido(g, tipo, x, y, z, radio, giro, brillo, 1, 1.6);
  }

  esfera(tipo: number, x: number, y: number, z: number, radios: V3, giro?: Giro, brillo = 1, detalle = 1): void {
    if (this.ligero) detalle = 0;
    const g = this.comun(`i${detalle}`, () => new IcosahedronGeometry(1, detalle));
    this.solido(g, tipo, x, y, z, radios, giro, brillo, 1, 2);
  }

  /** A tapered bar from a to b. */
  barra(tipo: number, a: V3, b: V3, radioA: number, radioB = radioA, segmentos = 9, brillo = 1): void {
    const d = new Vector3(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    const largo = d.length();
    if (largo < 1e-6) return;
    const q = new Quaternion().setFromUnitVectors(arriba, d.divideScalar(largo));
    this.cilindro(tipo, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2, radioB, radioA, largo, segmentos, q, brillo);
  }

  /** One quad with its own UVs and occlusions (triangles 0-1-2, 0-2-3). */
  cara(
    tipo: number,
    esquinas: readonly V3[],
    normal: V3,
    uvs: readonly (readonly [number, number])[],
    oclusiones: readonly number[],
    brillo = 1,
  ): void {
    const base = this.vertices;
    for (let k = 0; k < 4; k++) {
      this.pos.push(...esquinas[k]);
      this.nor.push(...normal);
      this.uv.push(...uvs[k]);
      this.ras.push(tipo, oclusiones[k], brillo);
    }
    this.idx.push(base, base + 1, base + 2, base, base + 2, base + 3);
  }

  /** The finished mesh; the primitive cache is let go. */
  terminar(): BufferGeometry {
    const g = new BufferGeometry();
    g.setAttribute("position", new BufferAttribute(new Float32Array(this.pos), 3));
    g.setAttribute("normal", new BufferAttribute(new Float32Array(this.nor), 3));
    g.setAttribute("uv", new BufferAttribute(new Float32Array(this.uv), 2));
    g.setAttribute("rasgos", new BufferAttribute(new Float32Array(this.ras), 3));
    const n = this.vertices;
    g.setIndex(new BufferAttribute(n > 65535 ? new Uint32Array(this.idx) : new Uint16Array(this.idx), 1));
    g.computeBoundingSphere();
    g.computeBoundingBox();
    for (const p of this.primitivas.values()) p.dispose();
    this.primitivas.clear();
    this.pos = this.nor = this.uv = this.ras = this.idx = [];
    return g;
  }
}

/**
 * A tube through stacked rings of 28 points (ellipses of radii rx, rz around
 * their centres), normals from the surface.
 */
export function tuboLoft(anillos: readonly { y: number; x?: number; z?: number; rx: number; rz: number }[], puntos = 28): BufferGeometry {
  const pos: number[] = [];
  const uv: number[] = [];
  const idx: number[] = [];
  anillos.forEach((a, fila) => {
    for (let k = 0; k <= puntos; k++) {
      const t = (k / puntos) * Math.PI * 2;
      pos.push((a.x ?? 0) + a.rx * Math.sin(t), a.y, (a.z ?? 0) + a.rz * Math.cos(t));
      uv.push(k / puntos, fila / Math.max(1, anillos.length - 1));
    }
  });
  const ancho = puntos + 1;
  for (let f = 0; f + 1 < anillos.length; f++) {
    for (let k = 0; k < puntos; k++) {
      const a = f * ancho + k;
      const b = a + ancho;
      idx.push(a, a + 1, b, a + 1, b + 1, b);
    }
  }
  const g = new BufferGeometry();
  g.setAttribute("position", new BufferAttribute(new Float32Array(pos), 3));
  g.setAttribute("uv", new BufferAttribute(new Float32Array(uv), 2));
  g.setIndex(idx);
  g.computeVertexNormals();
  return g;
}
