// A fighter drawn as one mesh: the vertex shader places each vertex by the
// matrix of the joint it hangs on, and adds the glow it carries, so the
// processor pays one draw a fighter instead of one a joint.
import type { Material } from "three";
import { cambiarShader } from "./cambioDeShader";

/** Room for the joint matrices; both rigs have fewer joints. */
export const juntasMaximas = 16;

export interface Uniformes {
  juntas: { value: Float32Array };
}

export function nuevasJuntas(): Uniformes {
  return { juntas: { value: new Float32Array(16 * juntasMaximas) } };
}

/** Copies the joints' world matrices into the shader's array. */
export function copiarJuntas(u: Uniformes, juntas: readonly Float64Array[]): void {
  const v = u.juntas.value;
  for (let j = 0; j < juntas.length; j++) v.set(juntas[j]!, 16 * j);
}

/** Teaches a stock material (lit or unlit) to read the joint of each vertex. */
export function conJuntas<M extends Material>(material: M, u: Uniformes): M {
  cambiarShader(material, "juntas", (s) => {
    s.uniforms.juntas = u.juntas;
    s.vertexShader = s.vertexShader
      .replace(
        "#include <common>",
        `#include <common>\nattribute float junta;\nattribute vec3 brillo;\nuniform mat4 juntas[${juntasMaximas}];\nvarying vec3 vBrillo;`,
      )
      .replace("#include <beginnormal_vertex>", "#include <beginnormal_vertex>\nobjectNormal = mat3(juntas[int(junta)]) * objectNormal;")
      .replace(
        "#include <begin_vertex>",
        "#include <begin_vertex>\ntransformed = (juntas[int(junta)] * vec4(transformed, 1.0)).xyz;\nvBrillo = brillo;",
      );
    s.fragmentShader = s.fragmentShader
      .replace("#include <common>", "#include <common>\nvarying vec3 vBrillo;")
      .replace("#include <emissivemap_fragment>", "#include <emissivemap_fragment>\ntotalEmissiveRadiance += vBrillo;");
  });
  return material;
}
