// Leaving out what the walls hide, and not shading it, must not change the picture: two engines,
// one of them drawing everything, seen from the same spots on the largest
// board (looking along and across corridors, up over the walls, mid-step).
import { afterAll, beforeAll, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirConGuion, guionDePrueba, type PaginaConGuion } from "./apoyo";
import { dosMotores } from "./dosMotores";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

beforeAll(async () => {
  const guion = await guionDePrueba(`${dosMotores(480, 270)}
    // the share of pixels that differ between the two pictures from one spot
    window.comparar = (k, mitad, yaw, pitch) => {
      const fotos = fotosDesde(k, mitad, yaw, pitch);
      if (!fotos) return null;
      return { distintos: parteDistinta(fotos[0], fotos[1]), ruta: ruta.length };
    };
  `);
  abierta = await abrirConGuion(guion);
  pagina = abierta.pagina;
  await pagina.waitForFunction(() => (window as unknown as { comparar(...a: number[]): unknown }).comparar(0, 0, 0, 0) !== null);
});
afterAll(async () => {
  await abierta?.cerrar();
});

test.each([
  [0, 0, 0, 0],
  [6, 0, Math.PI / 2, 0],
  [13, 0.5, 1.2, 0.15],
  [27, 0, Math.PI, 0.6],
  [41, 0.25, -Math.PI / 2, 0.9],
])("from step %i (%f of the way on), looking %f up %f, hiding changes no more than a seam pixel", async (k, mitad, yaw, pitch) => {
  const r = await pagina.evaluate(
    ([k, mitad, yaw, pitch]) => (window as unknown as { comparar(...a: number[]): { distintos: number } | null }).comparar(k, mitad, yaw, pitch),
    [k, mitad, yaw, pitch] as const,
  );
  // a pixel where two panels meet can show what stood behind them
  expect(r!.distintos).toBeLessThan(0.0005);
});
