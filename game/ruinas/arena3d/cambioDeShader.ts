// Several changes to one stock material's shaders, each added after those it
// already makes: three.js keeps one onBeforeCompile a material.
import type { Material, WebGLProgramParametersWithUniforms } from "three";

/** Adds `cambio` after the material's own changes, under a program key that names it too. */
export function cambiarShader(m: Material, nombre: string, cambio: (s: WebGLProgramParametersWithUniforms) => void): void {
  const antes = m.onBeforeCompile;
  // taken before the wrap: the stock key is the source of onBeforeCompile
  const clave = m.customProgramCacheKey();
  m.onBeforeCompile = (s, r) => {
    antes.call(m, s, r);
    cambio(s);
  };
  m.customProgramCacheKey = () => `${clave}|${nombre}`;
}
