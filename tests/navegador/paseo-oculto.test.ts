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
      p.pos = ruta[k];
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
      let distintos = 0;
      for (let q = 0; q < fotos[0].length; q += 4)
        if (fotos[0][q] !== fotos[1][q] || fotos[0][q + 1] !== fotos[1][q + 1] || fotos[0][q + 2] !== fotos[1][q + 2]) distintos++;
      return { distintos: distintos / (fotos[0].length / 4), ruta: ruta.length };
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
