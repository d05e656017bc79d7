// On a flat face the sun, the fill and the sky light are the same all over
// it: reckoned at its corners, they spare every pixel three lights, and only
// the point lights, which fall off across a face, stay per pixel. The sum is
// the same; per-pixel light is linear in the surface colour, so the texture
// or vertex colour still multiplies it per pixel.
import { ShaderChunk, type Material } from "three";
import { cambiarShader } from "./cambioDeShader";

const vertice = `
vec3 nFija = normalize(transformedNormal);
vLuzFija = getAmbientLightIrradiance(ambientLightColor);
#if NUM_HEMI_LIGHTS > 0
for (int i = 0; i < NUM_HEMI_LIGHTS; i++) vLuzFija += getHemisphereLightIrradiance(hemisphereLights[i], nFija);
#endif
#if NUM_DIR_LIGHTS > 0
IncidentLight luzFija;
for (int i = 0; i < NUM_DIR_LIGHTS; i++) {
  getDirectionalLightInfo(directionalLights[i], luzFija);
  vLuzFija += saturate(dot(nFija, luzFija.direction)) * luzFija.color;
}
#endif`;

/** The stock per-pixel light with the fixed lights taken from the vertices (null if three.js's chunk changed shape). */
function luzDePixel(conPuntuales: boolean): string | null {
  const cambios: [string, string][] = [
    ["#if ( NUM_DIR_LIGHTS > 0 ) && defined( RE_Direct )", "#if 0"],
    ["#if ( NUM_HEMI_LIGHTS > 0 )", "#if 0"],
    ["vec3 irradiance = getAmbientLightIrradiance( ambientLightColor );", "vec3 irradiance = vLuzFija;"],
  ];
  if (!conPuntuales) cambios.push(["#if ( NUM_POINT_LIGHTS > 0 ) && defined( RE_Direct )", "#if 0"]);
  let s = ShaderChunk.lights_fragment_begin;
  for (const [de, a] of cambios) {
    if (!s.includes(de)) return null;
    s = s.replace(de, a);
  }
  return s;
}

/**
 * Teaches a stock lit material (flat faces, no shadows, no light probes) to
 * take its fixed lights from the vertices, after its other changes; with `conPuntuales` false it
 * leaves out the point lights (for what they never reach).
 */
export function conLuzFija<M extends Material>(m: M, conPuntuales = true): M {
  const pixel = luzDePixel(conPuntuales);
  if (!pixel) return m;
  cambiarShader(m, `luzFija${conPuntuales ? "" : "SinPuntuales"}`, (s) => {
    s.vertexShader = s.vertexShader
      .replace("#include <common>", "#include <common>\n#include <lights_pars_begin>\nvarying vec3 vLuzFija;")
      .replace("#include <defaultnormal_vertex>", `#include <defaultnormal_vertex>\n${vertice}`);
    s.fragmentShader = s.fragmentShader
      .replace("#include <common>", "#include <common>\nvarying vec3 vLuzFija;")
      .replace("#include <lights_fragment_begin>", pixel);
  });
  return m;
}
