import { describe, expect, test } from "vitest";
import { conSrgbRapido, srgbAproximado } from "./salidaRapida";

const exacto = (c: number) => (c <= 0.0031308 ? 12.92 * c : 1.055 * Math.pow(c, 1 / 2.4) - 0.055);

describe("the fitted sRGB encoding", () => {
  test("stays within a twentieth of an 8-bit level of the exact curve, and rises all the way", () => {
    let peor = 0,
      antes = -1;
    for (let i = 0; i <= 20000; i++) {
      const c = (i / 20000) ** 2;
      const v = srgbAproximado(c);
      peor = Math.max(peor, Math.abs(v - exacto(c)));
      expect(v).toBeGreaterThanOrEqual(antes);
      antes = v;
    }
    expect(255 * peor).toBeLessThan(0.05);
  });

  test("a little past 1 (the sky's bright rim) still encodes to white", () => {
    for (const c of [1, 1.2, 1.6, 3]) expect(srgbAproximado(c)).toBeGreaterThanOrEqual(1);
  });

  test("a shader gets the curve in place of its encoding; one without an encoding is left as it was", () => {
    const fuente = "uniform float a;\nvoid main() {\n  gl_FragColor = vec4(a);\n  #include <colorspace_fragment>\n}";
    const hecho = conSrgbRapido(fuente);
    expect(hecho).not.toContain("#include <colorspace_fragment>");
    expect(hecho).toContain("gl_FragColor.rgb = srgbRapido(gl_FragColor.rgb);");
    expect(hecho.indexOf("vec3 srgbRapido(")).toBeLessThan(hecho.indexOf("void main()"));
    const sinCodificar = "void main() { gl_FragColor = vec4(1.0); }";
    expect(conSrgbRapido(sinCodificar)).toBe(sinCodificar);
  });
});
