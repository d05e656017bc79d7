import { MeshLambertMaterial, ShaderLib, type WebGLProgramParametersWithUniforms, type WebGLRenderer } from "three";
import { describe, expect, test } from "vitest";
import { conJuntas, nuevasJuntas } from "./juntas";
import { conLuzFija } from "./luzFija";

function compilar(m: MeshLambertMaterial): { vertexShader: string; fragmentShader: string } {
  const s = { vertexShader: ShaderLib.lambert.vertexShader, fragmentShader: ShaderLib.lambert.fragmentShader, uniforms: {} };
  m.onBeforeCompile(s as unknown as WebGLProgramParametersWithUniforms, {} as WebGLRenderer);
  return s;
}

describe("fixed lights at the vertices", () => {
  test("the vertices sum sun, fill and sky light; the pixels keep only the point lights", () => {
    const { vertexShader: v, fragmentShader: f } = compilar(conLuzFija(new MeshLambertMaterial()));
    expect(v).toContain("#include <lights_pars_begin>");
    expect(v.indexOf("vLuzFija = getAmbientLightIrradiance")).toBeGreaterThan(v.indexOf("#include <defaultnormal_vertex>"));
    expect(f).toContain("vec3 irradiance = vLuzFija;");
    expect(f).not.toContain("#include <lights_fragment_begin>");
    expect(f).not.toContain("#if ( NUM_DIR_LIGHTS > 0 ) && defined( RE_Direct )");
    expect(f).not.toContain("#if ( NUM_HEMI_LIGHTS > 0 )");
    expect(f).toContain("#if ( NUM_POINT_LIGHTS > 0 ) && defined( RE_Direct )");
  });

  test("without point lights nothing is lit per pixel", () => {
    const { fragmentShader: f } = compilar(conLuzFija(new MeshLambertMaterial(), false));
    expect(f).not.toContain("#if ( NUM_POINT_LIGHTS > 0 ) && defined( RE_Direct )");
    expect(f).toContain("vec3 irradiance = vLuzFija;");
  });

  test("on a fighter it comes after the joints, which turn the normal first, and both keep a program key of their own", () => {
    const m = conLuzFija(conJuntas(new MeshLambertMaterial(), nuevasJuntas()));
    const { vertexShader: v } = compilar(m);
    expect(v).toContain("uniform mat4 juntas[");
    expect(v.indexOf("objectNormal = mat3(juntas")).toBeLessThan(v.indexOf("vec3 nFija = normalize(transformedNormal)"));
    expect(m.customProgramCacheKey()).toMatch(/\|juntas\|luzFija$/);
    expect(conLuzFija(new MeshLambertMaterial(), false).customProgramCacheKey()).not.toBe(
      conLuzFija(new MeshLambertMaterial()).customProgramCacheKey(),
    );
  });
});
