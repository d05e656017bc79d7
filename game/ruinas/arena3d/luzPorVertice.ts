// Light reckoned at the vertices, for flat faces the point lights never
// reach: sun, fill and sky light are the same all over a flat face, so
// lighting its three corners gives the picture per-pixel light would. The
// colour is constant over the face, so its tone mapping (the arena's ACES)
// and sRGB encoding are done there too, and the processor pays only the fog
// on each pixel.
import { ShaderMaterial, UniformsLib, UniformsUtils } from "three";

const vertice = `
#include <common>
#include <fog_pars_vertex>
#include <lights_pars_begin>
#include <tonemapping_pars_fragment>
#include <colorspace_pars_fragment>
varying vec3 vLuz;
void main() {
  vec3 n = normalize(normalMatrix * normal);
  vec3 luz = getAmbientLightIrradiance(ambientLightColor);
  #if NUM_HEMI_LIGHTS > 0
  for (int i = 0; i < NUM_HEMI_LIGHTS; i++) luz += getHemisphereLightIrradiance(hemisphereLights[i], n);
  #endif
  #if NUM_DIR_LIGHTS > 0
  IncidentLight l;
  for (int i = 0; i < NUM_DIR_LIGHTS; i++) {
    getDirectionalLightInfo(directionalLights[i], l);
    luz += saturate(dot(n, l.direction)) * l.color;
  }
  #endif
  vLuz = sRGBTransferOETF(vec4(ACESFilmicToneMapping(luz * BRDF_Lambert(color)), 1.0)).rgb;
  #include <begin_vertex>
  #include <project_vertex>
  #include <fog_vertex>
}`;

const fragmento = `
#include <common>
#include <fog_pars_fragment>
varying vec3 vLuz;
void main() {
  gl_FragColor = vec4(vLuz, 1.0);
  #include <fog_fragment>
}`;

/** Flat faces in their vertex colours, lit without the point lights. */
export function luzPorVertice(): ShaderMaterial {
  return new ShaderMaterial({
    uniforms: UniformsUtils.merge([UniformsLib.lights, UniformsLib.fog]),
    vertexShader: vertice,
    fragmentShader: fragmento,
    vertexColors: true,
    lights: true,
    fog: true,
  });
}
