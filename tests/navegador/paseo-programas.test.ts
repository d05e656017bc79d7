// The maze's own graphics programs on chromium's WebGL 2: each compiles and
// links on the engine's context, and with reduced motion the picture holds
// still from one frame to the next.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, Page } from "playwright-core";
import { abrirNavegador, servirDocumento, type Sitio } from "./apoyo";

let navegador: Browser;
let sitio: Sitio;

beforeAll(async () => {
  sitio = await servirDocumento();
  navegador = await abrirNavegador();
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

// The 3D view's pictures arrive seconds late, as on a busy machine: the map has long gone still.
function texturasTardias(): void {
  const src = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, "src")!;
  Object.defineProperty(HTMLImageElement.prototype, "src", {
    configurable: true,
    get() {
      return src.get!.call(this);
    },
    set(v: string) {
      if (String(v).startsWith("data:image/webp")) setTimeout(() => src.set!.call(this, v), 4000);
      else src.set!.call(this, v);
    },
  });
}

async function abrirVista(reducido: boolean, tardias = false): Promise<Page> {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 }, reducedMotion: reducido ? "reduce" : "no-preference" });
  const guardada = { version: 1, pos: 468, huellas: [[468, false]], encendidos: [468], vistaHasta: 0, luz: true };
  await contexto.addInitScript(([k, v]) => localStorage.setItem(k, v), ["quelmar.bosque.1", JSON.stringify(guardada)] as const);
  if (tardias) await contexto.addInitScript(texturasTardias);
  const p = await contexto.newPage();
  p.setDefaultTimeout(90_000);
  await p.goto(sitio.url);
  await p.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  // every program, also those a software renderer never runs
  await p.evaluate(() => (document.getElementById("pasillos")!.dataset.revisarTodo = "si"));
  await p.click("#mini");
  await p.waitForFunction(() => document.getElementById("entradaPaseo")!.hidden && document.getElementById("pasillos")!.dataset.programas);
  return p;
}

// compiling every program on a software renderer takes long on a loaded machine
describe("the maze's programs", { timeout: 180_000 }, () => {
  test("surface, air, composite, flame and dust compile and link, with clean logs", async () => {
    const p = await abrirVista(false);
    const r: { nombre: string; bien: boolean; registro: string }[] = JSON.parse(
      await p.evaluate(() => document.getElementById("pasillos")!.dataset.programas!),
    );
    const nombres = r.map((x) => x.nombre);
    for (const n of ["superficie", "aire", "composicion", "llama", "polvo"]) expect(nombres).toContain(n);
    for (const x of r) {
      expect(x.bien, x.nombre + ": " + x.registro).toBe(true);
      expect(x.registro, x.nombre).not.toMatch(/error/i);
    }
    await p.context().close();
  });

  test("with reduced motion and textures that arrive late, the view still shows, and two frames are the same picture", async () => {
    const p = await abrirVista(true, true);
    const lienzo = (await p.locator("#pasillos").boundingBox())!;
    // right of the small map, whose own notices come and go
    const caja = { x: lienzo.x + 400, y: lienzo.y, width: lienzo.width - 400, height: lienzo.height };
    await p.waitForTimeout(600);
    const a = await p.screenshot({ clip: caja });
    await p.waitForTimeout(900);
    const b = await p.screenshot({ clip: caja });
    expect(a.equals(b)).toBe(true);
    await p.context().close();
  });
});
