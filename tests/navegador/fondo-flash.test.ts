// A flash in the real document: the wall plan appears on its own canvas for
// one second, between the fog and the hero.
import { afterAll, beforeAll, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, type Banco } from "./arranque.comun";

let banco: Banco;

beforeAll(async () => {
  banco = await prepararBanco();
});

afterAll(async () => {
  await banco?.cerrar();
});

test("F draws the wall plan on planoFlash: blocks on walls, glowing dots on their outlines, a diamond per altar", async () => {
  const { pagina } = await banco.abrir({ relojQuieto: true, almacen: { [clave]: partidaGuardada({ vistaHasta: 0 }) } });
  const leer = () =>
    pagina.evaluate(() => {
      const g = (document.getElementById("planoFlash") as HTMLCanvasElement).getContext("2d")!;
      const en = (x: number, y: number) => Array.from(g.getImageData(x, y, 1, 1).data);
      return {
        // a pillar's middle, a corridor, the outer wall's corner, one side of the diamonds of two altars
        pilar: en(100, 111),
        pasillo: en(149, 152),
        esquina: en(82, 96),
        libre: en(256, 226),
        conquistado: en(256, 716),
      };
    });
  const antes = await leer();
  expect(antes.pilar[3]).toBe(0);
  await pagina.keyboard.press("f");
  expect(await pagina.isVisible("#planoFlash")).toBe(true);
  const plano = await leer();
  expect(plano.pilar[3]).toBeGreaterThan(25);
  expect(plano.pilar[3]).toBeLessThan(50);
  expect(plano.pilar[2]).toBeGreaterThan(plano.pilar[0]);
  expect(plano.pasillo[3]).toBe(0);
  expect(plano.esquina[3]).toBeGreaterThan(200);
  expect(plano.esquina[1]).toBeGreaterThan(200);
  // unlit altars in light cyan, the conquered start altar in grey
  expect(plano.libre[0]).toBeGreaterThan(150);
  expect(plano.conquistado[0]).toBeLessThan(120);
  expect(plano.conquistado[3]).toBeGreaterThan(200);
  await pagina.clock.runFor(1050);
  expect(await pagina.isVisible("#planoFlash")).toBe(false);
});
