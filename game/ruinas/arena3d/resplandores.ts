// The arena's glows (braziers, sword, eyes, axe) as camera-facing quads in
// one mesh: one draw for all of them. Added light commutes, so drawing them
// together shows the same as drawing each on its own.
import { AdditiveBlending, BufferAttribute, BufferGeometry, Color, Mesh, ShaderMaterial, type Texture } from "three";
import type { Registro } from "./registro";

export interface Resplandor {
  color: string;
  /** Width and height in arena units. */
  tam: number;
  opacidad: number;
}

const vertice = `
attribute vec2 esquina;
attribute float tam;
attribute vec3 tinte;
attribute float opacidad;
varying vec2 vUv;
varying vec4 vTinte;
void main() {
  vUv = esquina + 0.5;
  vTinte = vec4(tinte, opacidad);
  vec4 p = modelViewMatrix * vec4(position, 1.0);
  p.xy += esquina * tam;
  gl_Position = projectionMatrix * p;
}`;

const fragmento = `
uniform sampler2D mapa;
varying vec2 vUv;
varying vec4 vTinte;
void main() {
  gl_FragColor = vTinte * texture2D(mapa, vUv);
  #include <tonemapping_fragment>
  #include <colorspace_fragment>
}`;

const esquinas = [-0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5];

export class Resplandores {
  readonly malla: Mesh;
  private readonly centros: BufferAttribute;
  private readonly opacidades: BufferAttribute;

  constructor(registro: Registro, mapa: Texture, lista: readonly Resplandor[]) {
    const n = lista.length;
    const g = registro.guardar(new BufferGeometry());
    const esquina = new Float32Array(8 * n),
      tam = new Float32Array(4 * n),
      tinte = new Float32Array(12 * n),
      opacidad = new Float32Array(4 * n),
      indices = new Uint16Array(6 * n);
    const c = new Color();
    lista.forEach((r, i) => {
      c.set(r.color);
      esquina.set(esquinas, 8 * i);
      for (let v = 0; v < 4; v++) {
        tam[4 * i + v] = r.tam;
        opacidad[4 * i + v] = r.opacidad;
        tinte.set([c.r, c.g, c.b], 12 * i + 3 * v);
      }
      indices.set(
        [0, 1, 2, 0, 2, 3].map((k) => 4 * i + k),
        6 * i,
      );
    });
    this.centros = new BufferAttribute(new Float32Array(12 * n), 3);
    this.opacidades = new BufferAttribute(opacidad, 1);
    g.setAttribute("position", this.centros);
    g.setAttribute("esquina", new BufferAttribute(esquina, 2));
    g.setAttribute("tam", new BufferAttribute(tam, 1));
    g.setAttribute("tinte", new BufferAttribute(tinte, 3));
    g.setAttribute("opacidad", this.opacidades);
    g.setIndex(new BufferAttribute(indices, 1));
    const m = registro.guardar(
      new ShaderMaterial({
        uniforms: { mapa: { value: mapa } },
        vertexShader: vertice,
        fragmentShader: fragmento,
        transparent: true,
        blending: AdditiveBlending,
        depthWrite: false,
      }),
    );
    this.malla = new Mesh(g, m);
    // the quads grow in the camera's plane, past any bounds of their centres
    this.malla.frustumCulled = false;
  }

  /** Places glow `i` at (x, y, z). */
  poner(i: number, x: number, y: number, z: number): void {
    const a = this.centros.array as Float32Array;
    for (let o = 12 * i; o < 12 * i + 12; o += 3) {
      a[o] = x;
      a[o + 1] = y;
      a[o + 2] = z;
    }
    this.centros.needsUpdate = true;
  }

  opacidad(i: number, o: number): void {
    const a = this.opacidades.array as Float32Array;
    a.fill(o, 4 * i, 4 * i + 4);
    this.opacidades.needsUpdate = true;
  }
}
