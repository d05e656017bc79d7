// Each family of pieces shaded by a program of its own, and glued parts drawn
// one-sided, must show the same picture as one program for every piece and
// glued parts two-sided: three engines seen from the same spots on the
// largest board, lit and in the dark.
import { afterAll, beforeAll, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirConGuion, guionDePrueba, type PaginaConGuion } from "./apoyo";
import { motores } from "./dosMotores";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

interface Diferencias {
  familias: number;
  pegados: number;
}

beforeAll(async () => {
  const guion = await guionDePrueba(`${motores(480, 270, [{}, { sinFamilias: "si" }, { pegados: "no" }])}
    // the share of pixels that differ from the first engine's picture, for the other two
    window.comparar = (k, mitad, yaw, pitch, luz) => {
      p.pos = ruta[k];
      p.luz = luz;
      const a = p.puntos.get(ruta[k]);
      const b = p.puntos.get(ruta[k + 1]);
      const x = a.i + (b.i - a.i) * mitad, z = a.j + (b.j - a.j) * mitad;
      const fotos = [];
      for (const { motor, gl } of vistas) {
        if (!motor.dibujar(p, sala, x, z, yaw, pitch, 0.016, 0, false)) return null;
        const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
        const px = new Uint8Array(4 * w * h);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
        fotos.push(px);
      }
      const parte = (otra) => {
        let distintos = 0;
        for (let q = 0; q < otra.length; q += 4)
          if (fotos[0][q] !== otra[q] || fotos[0][q + 1] !== otra[q + 1] || fotos[0][q + 2] !== otra[q + 2]) distintos++;
        return distintos / (otra.length / 4);
      };
      return { familias: parte(fotos[1]), pegados: parte(fotos[2]) };
    };
  `);
  abierta = await abrirConGuion(guion);
  pagina = abierta.pagina;
  await pagina.waitForFunction(() => (window as unknown as { comparar(...a: unknown[]): unknown }).comparar(0, 0, 0, 0, true) !== null);
});
afterAll(async () => {
  await abierta?.cerrar();
});

test.each([
  [3, 0, 0, 0, true],
  [11, 0.5, Math.PI / 2, 0.1, true],
  [25, 0, 1.2, -0.2, true],
  [40, 0.25, Math.PI, 0, false],
  [60, 0, -Math.PI / 2, 0.4, true],
])("from step %i (%f of the way on), looking %f up %f, lit %s: the same picture", async (k, mitad, yaw, pitch, luz) => {
  const r = await pagina.evaluate(
    ([k, mitad, yaw, pitch, luz]) => (window as unknown as { comparar(...a: unknown[]): Diferencias | null }).comparar(k, mitad, yaw, pitch, luz),
    [k, mitad, yaw, pitch, luz] as const,
  );
  // a family's program computes what the general one does for its kinds, to the bit
  expect(r!.familias).toBe(0);
  // where two glued parts meet, a pixel may show the other one's face
  expect(r!.pegados).toBeLessThan(0.0005);
});
