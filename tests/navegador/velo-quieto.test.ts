// Under the open options dialog, a still blurred picture of the map stands in
// for the page's live blur of the backdrop: it must look like the live blur
// (on windows where the map covers the page and where the landscape shows
// beside it), follow a change of the map made in the dialog, stay unpainted
// while only the dialog changes, and be gone once the dialog closes.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuegoConModulos, type JuegoConModulos } from "./juego-con-modulos";

let juego: JuegoConModulos;
let pagina: Page;

beforeAll(async () => {
  juego = await abrirJuegoConModulos({}, async (p) => {
    await p.addInitScript(() => localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 })));
  });
  pagina = juego.pagina;
  await pagina.waitForFunction(() => !(window as any).marco.partida().previa, null, { timeout: 20_000 });
  await pagina.click("#elegir");
  await pagina.waitForSelector("#velo:not([hidden])", { state: "attached" });
  // the clicked button's hover fades in
  await pagina.mouse.move(5, 5);
});

afterAll(async () => {
  await juego?.cerrar();
});

/** Shows the page's own live blur instead of the still picture, or back. */
const enVivo = (vivo: boolean) =>
  pagina.evaluate((vivo) => {
    document.getElementById("velo")!.hidden = vivo;
    document.getElementById("juego")!.classList.toggle("conVelo", !vivo);
    document.getElementById("manual")!.classList.toggle("sobreVelo", !vivo);
  }, vivo);

/** Mean and worst channel difference (0–255) between two screenshots, compared in the page. */
function diferencia(a: Buffer, b: Buffer): Promise<{ media: number; grandes: number }> {
  return pagina.evaluate(
    async ([a, b]) => {
      const pixeles = async (s: string) => {
        const i = new Image();
        i.src = `data:image/png;base64,${s}`;
        await i.decode();
        const c = document.createElement("canvas");
        c.width = i.width;
        c.height = i.height;
        const g = c.getContext("2d")!;
        g.drawImage(i, 0, 0);
        return g.getImageData(0, 0, c.width, c.height).data;
      };
      const x = await pixeles(a!);
      const y = await pixeles(b!);
      let suma = 0;
      let grandes = 0;
      for (let k = 0; k < x.length; k += 4) {
        const d = Math.max(Math.abs(x[k]! - y[k]!), Math.abs(x[k + 1]! - y[k + 1]!), Math.abs(x[k + 2]! - y[k + 2]!));
        suma += d;
        if (d > 16) grandes++;
      }
      return { media: suma / (x.length / 4), grandes: grandes / (x.length / 4) };
    },
    [a.toString("base64"), b.toString("base64")],
  );
}

async function comparar(): Promise<{ media: number; grandes: number }> {
  await pagina.waitForTimeout(400);
  const quieto = await pagina.screenshot();
  await enVivo(true);
  await pagina.waitForTimeout(300);
  const vivo = await pagina.screenshot();
  await enVivo(false);
  return diferencia(quieto, vivo);
}

describe("the still backdrop looks like the live blur", () => {
  // the map covering the page; the landscape showing left and right; above and below
  test.each([
    [1240, 698],
    [1400, 600],
    [900, 700],
  ])("at %i × %i, before and after a change of landscape", async (ancho, alto) => {
    await pagina.setViewportSize({ width: ancho, height: alto });
    for (const paso of ["abierto", "paisaje"]) {
      if (paso === "paisaje") await pagina.click('[data-tema]:not([aria-pressed="true"])');
      await pagina.mouse.move(5, 5);
      const { media, grandes } = await comparar();
      // a map drawn off by a few pixels, a stale landscape or blank edges are far above these
      expect(media, paso).toBeLessThan(1.5);
      expect(grandes, paso).toBeLessThan(0.005);
    }
  });
});

test("a change inside the dialog alone paints nothing; closing takes the still away, opening again brings it back", async () => {
  await pagina.evaluate(() => {
    const w = window as any;
    w.pinturasVelo = 0;
    const g = (document.getElementById("velo") as HTMLCanvasElement).getContext("2d")!;
    const original = g.drawImage.bind(g);
    g.drawImage = ((...a: Parameters<typeof original>) => {
      w.pinturasVelo++;
      original(...a);
    }) as typeof g.drawImage;
  });
  // hovering and focusing the dialog's own controls
  for (const selector of ["[data-heroe]", "[data-cielo]", "#cerrar"]) {
    await pagina.hover(selector);
    await pagina.focus(selector);
  }
  await pagina.waitForTimeout(600);
  expect(await pagina.evaluate(() => (window as any).pinturasVelo)).toBe(0);
  await pagina.keyboard.press("Escape");
  await pagina.waitForFunction(() => !document.querySelector("#manual[open]"));
  await pagina.waitForFunction(() => (document.getElementById("velo") as HTMLCanvasElement).hidden);
  expect(await pagina.evaluate(() => [document.querySelector(".conVelo, .sobreVelo")])).toEqual([null]);
  // its memory given back on closing, it is painted anew on the next opening
  await pagina.click("#elegir");
  await pagina.waitForSelector("#velo:not([hidden])", { state: "attached" });
  await pagina.mouse.move(5, 5);
  expect((await comparar()).media).toBeLessThan(1.5);
});
