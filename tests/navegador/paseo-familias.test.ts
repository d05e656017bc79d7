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
      p.luz = luz;
      const fotos = fotosDesde(k, mitad, yaw, pitch);
      if (!fotos) return null;
      return { familias: parteDistinta(fotos[0], fotos[1]), pegados: parteDistinta(fotos[0], fotos[2]) };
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
