// The last step of every pixel, the sRGB encoding, without pow: three square
// roots fitted to the curve, off by at most 0.011 of a level in 8 bits. pow
// costs a logarithm and an exponential a channel, which the processor pays on
// every pixel it shades.
import type { Material } from "three";
import { cambiarShader } from "./cambioDeShader";

/** The fit: weights of the square, fourth and eighth roots and of the colour itself. */
const [k1, k2, k3, k0] = [0.642367131, 0.712108558, -0.336869112, -0.017563455] as const;

/** GLSL: the sRGB encoding of a linear colour (0 to a little past 1). */
export const srgbRapido = `
vec3 srgbRapido(vec3 c) {
  vec3 a = sqrt(max(c, 0.0)), b = sqrt(a), d = sqrt(b);
  vec3 curva = ${k1} * a + ${k2} * b + ${k3} * d + ${k0} * c;
  return mix(curva, 12.92 * c, vec3(lessThanEqual(c, vec3(0.0031308))));
}`;

/** The same curve in numbers, for checking it against the exact one. */
export function srgbAproximado(c: number): number {
  if (c <= 0.0031308) return 12.92 * c;
  const a = Math.sqrt(c),
    b = Math.sqrt(a),
    d = Math.sqrt(b);
  return k1 * a + k2 * b + k3 * d + k0 * c;
}

const codificar = "#include <colorspace_fragment>";

/** Fragment source with its output encoding swapped for the fitted curve. */
export function conSrgbRapido(fragmento: string): string {
  if (!fragmento.includes(codificar)) return fragmento;
  return fragmento.replace("void main()", `${srgbRapido}\nvoid main()`).replace(codificar, "gl_FragColor.rgb = srgbRapido(gl_FragColor.rgb);");
}

/**
 * Teaches a material drawn straight to an sRGB screen the fitted encoding,
 * after whatever it already changes in its shaders.
 */
export function conSalidaRapida(m: Material): void {
  cambiarShader(m, "srgbRapido", (s) => {
    s.fragmentShader = conSrgbRapido(s.fragmentShader);
  });
}
