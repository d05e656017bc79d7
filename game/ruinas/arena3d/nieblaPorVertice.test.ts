import { ShaderLib } from "three";
import { describe, expect, test } from "vitest";
import { rigColinas, rigDecorado } from "../arena/decorado";
import { rigHeroe } from "../luchadores/heroe";
import { rigMinotauro } from "../luchadores/minotauro";
import { lotesDeRig } from "./formas";
import { cajaDeCamara, ojoHabitual } from "./motor";
import { nieblaEnVertices } from "./nieblaPorVertice";

describe("the haze at the vertices", () => {
  test.each([
    ["a stock lit material", ShaderLib.lambert.vertexShader, ShaderLib.lambert.fragmentShader],
    ["an unlit one", ShaderLib.basic.vertexShader, ShaderLib.basic.fragmentShader],
  ])("%s reckons it once a vertex and only blends it per pixel", (_n, v, f) => {
    const r = nieblaEnVertices(v, f)!;
    expect(r.vertice).toMatch(/vNiebla = 1\.0 - exp\( - fogDensity \* fogDensity \* vFogDepth \* vFogDepth \)/);
    // after the stock depth, which it is reckoned from
    expect(r.vertice.indexOf("vNiebla =")).toBeGreaterThan(r.vertice.indexOf("#include <fog_vertex>"));
    expect(r.pixel).toContain("gl_FragColor.rgb = mix( gl_FragColor.rgb, fogColor, vNiebla );");
    // a linear haze, which has no exponential, keeps its own blend
    expect(r.pixel).toMatch(/#else\n#include <fog_fragment>\n#endif/);
    expect(r.pixel.indexOf("varying float vNiebla")).toBeLessThan(r.pixel.indexOf("void main"));
  });

  test("a program without the stock haze is left alone", () => {
    expect(nieblaEnVertices("void main() {}", ShaderLib.basic.fragmentShader)).toBeNull();
    expect(nieblaEnVertices(ShaderLib.basic.vertexShader, "void main() { gl_FragColor = vec4(1.0); }")).toBeNull();
  });

  test("across every face it is given to, the blend stays within a level of the exact haze", () => {
    // the arena's haze, seen from the usual place and from the camera box's corners
    const densidad = 0.034;
    const niebla = (d: number) => 1 - Math.exp(-densidad * densidad * d * d);
    const ojos = [ojoHabitual, ...[0, 3].flatMap((x) => [1, 4].map((y) => [cajaDeCamara[x]!, cajaDeCamara[y]!, cajaDeCamara[5]] as const))];
    const lotes = [rigDecorado(false), rigColinas(), rigHeroe(true), rigHeroe(false), rigMinotauro()].flatMap(lotesDeRig);
    let peor = 0;
    for (const ojo of ojos) {
      const mira = [0, 1.73, 0];
      const eje = [0, 1, 2].map((a) => mira[a]! - ojo[a]!);
      const l = Math.hypot(...eje);
      const hondo = (p: Float32Array, i: number) => [0, 1, 2].reduce((s, a) => s + ((p[i + a]! - ojo[a]!) * eje[a]!) / l, 0);
      for (const { posiciones: p } of lotes)
        for (let i = 0; i < p.length; i += 9) {
          const d = [hondo(p, i), hondo(p, i + 3), hondo(p, i + 6)];
          const f = d.map(niebla);
          // depth is linear over a face, the haze is not: the centre and the edges' middles
          for (const [a, b, c] of [
            [1 / 3, 1 / 3, 1 / 3],
            [0.5, 0.5, 0],
            [0, 0.5, 0.5],
            [0.5, 0, 0.5],
          ] as const)
            peor = Math.max(peor, Math.abs(a * f[0]! + b * f[1]! + c * f[2]! - niebla(a * d[0]! + b * d[1]! + c * d[2]!)));
        }
    }
    expect(peor).toBeLessThan(1 / 255);
  });
});
