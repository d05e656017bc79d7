// The maze's light as the player sees it, from the engine itself facing a
// wall one step away: lantern off is near black, the lantern lights the
// stone, and a flash makes the torch light it more.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirConGuion, guionDePrueba, type PaginaConGuion } from "./apoyo";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

beforeAll(async () => {
  const guion = await guionDePrueba(`
    import { crearPaseo } from "./game/ruinas/laberinto3d";
    import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
    import { Partida } from "./game/maze";
    const lienzo = document.createElement("canvas");
    lienzo.style.cssText = "position:fixed;left:0;top:0;width:480px;height:270px";
    document.body.append(lienzo);
    const motor = crearPaseo(lienzo, leerMaterialesPOV(), true);
    const p = new Partida();
    const a = p.puntos.get(p.pos);
    // the first walled side of the start point, in the order north, east, south, west
    const lados = [[0, -1], [1, 0], [0, 1], [-1, 0]];
    const k = lados.findIndex(([dx, dy]) => p.plano[a.j + dy][a.i + dx] !== ".");
    const sala = { enSala: () => false };
    const gl = lienzo.getContext("webgl2");
    const pixeles = new Uint8Array(4 * 480 * 270);
    window.medir = (luz, flash) => {
      p.luz = luz;
      p.previa = false;
      if (!motor.dibujar(p, sala, a.i, a.j, (k * Math.PI) / 2, 0, 0.016, 0, flash)) return null;
      const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixeles);
      // the middle third of the picture: the wall ahead
      let s = 0, n = 0;
      for (let y = Math.floor(h / 3); y < (2 * h) / 3; y++) for (let x = Math.floor(w / 3); x < (2 * w) / 3; x++) {
        const q = 4 * (y * w + x);
        s += 0.2126 * pixeles[q] + 0.7152 * pixeles[q + 1] + 0.0722 * pixeles[q + 2];
        n++;
      }
      return s / n;
    };
  `);
  abierta = await abrirConGuion(guion);
  pagina = abierta.pagina;
  await pagina.waitForFunction(() => (window as unknown as { medir(l: boolean, f: boolean): number | null }).medir(true, false) !== null);
});
afterAll(async () => {
  await abierta?.cerrar();
});

const medir = (luz: boolean, flash: boolean) =>
  pagina.evaluate(([l, f]) => (window as unknown as { medir(l: boolean, f: boolean): number }).medir(l, f), [luz, flash] as const);

describe("light in the maze", () => {
  test("with the lantern on the wall ahead shows; with it off the picture is near black", async () => {
    const encendida = await medir(true, false);
    const apagada = await medir(false, false);
    expect(encendida).toBeGreaterThan(25);
    expect(apagada).toBeLessThan(encendida * 0.08);
  });

  test("a flash makes the torch light the wall ahead more; in the dark it changes nothing", async () => {
    const normal = await medir(true, false);
    const destello = await medir(true, true);
    expect(destello).toBeGreaterThan(normal * 1.15);
    expect(await medir(false, true)).toBeCloseTo(await medir(false, false), 0);
  });
});
