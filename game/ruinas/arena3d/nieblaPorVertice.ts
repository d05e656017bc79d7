// The dusk haze reckoned at the vertices. Over a face of the arena's small
// parts the haze's depth changes by a few units at most, along which its
// curve is so nearly straight that the blend differs from the exact one by
// under a level; the processor then pays one blend a pixel, not an
// exponential. The floor, whose faces run from the middle to the rim, keeps
// the exact haze.
import type { Material } from "three";
import { cambiarShader } from "./cambioDeShader";

const cambiosVertice: [string, string][] = [
  ["#include <fog_pars_vertex>", "#include <fog_pars_vertex>\n#ifdef FOG_EXP2\nuniform float fogDensity;\nvarying float vNiebla;\n#endif"],
  [
    "#include <fog_vertex>",
    "#include <fog_vertex>\n#ifdef FOG_EXP2\nvNiebla = 1.0 - exp( - fogDensity * fogDensity * vFogDepth * vFogDepth );\n#endif",
  ],
];
const cambiosPixel: [string, string][] = [
  ["#include <fog_pars_fragment>", "#include <fog_pars_fragment>\n#ifdef FOG_EXP2\nvarying float vNiebla;\n#endif"],
  [
    "#include <fog_fragment>",
    "#ifdef FOG_EXP2\ngl_FragColor.rgb = mix( gl_FragColor.rgb, fogColor, vNiebla );\n#else\n#include <fog_fragment>\n#endif",
  ],
];

/**
 * A program's two sources with the exponential haze moved to the vertices;
 * unchanged (null) when either lacks the stock haze chunks.
 */
export function nieblaEnVertices(vertice: string, pixel: string): { vertice: string; pixel: string } | null {
  const cambiar = (s: string, cambios: [string, string][]): string | null => {
    for (const [de, a] of cambios) {
      if (!s.includes(de)) return null;
      s = s.replace(de, a);
    }
    return s;
  };
  const v = cambiar(vertice, cambiosVertice),
    p = cambiar(pixel, cambiosPixel);
  return v && p ? { vertice: v, pixel: p } : null;
}

/** Teaches a material of small faces the haze at its vertices, after its other changes. */
export function conNieblaPorVertice(m: Material): void {
  cambiarShader(m, "nieblaPorVertice", (s) => {
    const n = nieblaEnVertices(s.vertexShader, s.fragmentShader);
    if (!n) return;
    s.vertexShader = n.vertice;
    s.fragmentShader = n.pixel;
  });
}
