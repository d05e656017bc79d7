// The team messages "Desde el Olimpo" against a room that records what it is
// sent: the button appears only when the room allows writing, Enter sends the
// trimmed text, and a message that arrives shows in the scroll.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, Page } from "playwright-core";
import { abrirNavegador, conGuion, guionDePrueba, raiz, servirDocumento, type Sitio } from "./apoyo";

let navegador: Browser;
let sitio: Sitio;

beforeAll(async () => {
  const codigo = await guionDePrueba(
    `import { iniciar, aventura } from "./game/frame";
    Object.assign(window, { aventura });
    void iniciar();`,
    {
      plugins: [
        {
          name: "sala-falsa",
          setup(b) {
            b.onResolve({ filter: /[/\\]rooms$/ }, () => ({ path: join(raiz, "tests", "navegador", "sala-falsa.ts") }));
          },
        },
      ],
    },
  );
  const original = readFileSync(process.env.VARNOTH_DOCUMENTO || join(raiz, "build", "documento", "index.html"), "utf8");
  sitio = await servirDocumento(Buffer.from(conGuion(original, codigo)));
  navegador = await abrirNavegador();
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

async function abrir(): Promise<Page> {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  return pagina;
}

const enviados = (p: Page) => p.evaluate(() => (window as unknown as { enviados: unknown[] }).enviados);
const llamar = (p: Page, op: string, ...args: unknown[]) =>
  p.evaluate(([o, a]) => (window as any).aventura[o as string](...(a as unknown[])), [op, args] as const);

describe("team messages", () => {
  test("the button shows only while writing is allowed; Enter sends the trimmed text once", async () => {
    const pagina = await abrir();
    expect(await pagina.isVisible("#anunciar")).toBe(false);
    await llamar(pagina, "habilitar", true);
    expect(await pagina.isVisible("#anunciar")).toBe(true);
    await pagina.click("#anunciar");
    expect(await pagina.evaluate(() => document.activeElement?.id)).toBe("textoOlimpo");
    await pagina.keyboard.type("  ¡Llegué al Olimpo!  ");
    // Shift+Enter is a new line, not a send
    await pagina.keyboard.press("Shift+Enter");
    expect(await enviados(pagina)).toEqual([]);
    await pagina.keyboard.press("Enter");
    expect(await enviados(pagina)).toEqual([{ tipo: "mensaje", texto: "¡Llegué al Olimpo!" }]);
    expect(await pagina.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).open)).toBe(false);
    await llamar(pagina, "habilitar", false);
    expect(await pagina.isVisible("#anunciar")).toBe(false);
    expect(await pagina.inputValue("#textoOlimpo")).toBe("");
  });

  test("an empty text sends nothing, and 'Ahora no' closes the panel", async () => {
    const pagina = await abrir();
    await llamar(pagina, "habilitar", true);
    await pagina.click("#anunciar");
    await pagina.keyboard.type("   ");
    await pagina.click("#enviarOlimpo");
    expect(await enviados(pagina)).toEqual([]);
    await pagina.click("#anunciar");
    await pagina.click("#omitir");
    expect(await pagina.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).open)).toBe(false);
  });

  test("a message that arrives shows in the scroll, inside an open panel, and closes with ×", async () => {
    const pagina = await abrir();
    await pagina.click("#como");
    await llamar(pagina, "mensaje", "Ana", "Vengan al centro");
    expect(await pagina.textContent("#tituloPergamino")).toBe("Ana · Desde el Olimpo");
    expect(await pagina.textContent("#textoPergamino")).toBe("Vengan al centro");
    expect(await pagina.evaluate(() => document.getElementById("pergamino")!.parentElement!.id)).toBe("manual");
    // closing the panel brings the scroll back to the game area
    await pagina.click("#seguí");
    await expect.poll(() => pagina.evaluate(() => document.getElementById("pergamino")!.parentElement!.id)).toBe("juego");
    expect(await pagina.isVisible("#pergamino")).toBe(true);
    await pagina.click("#cerrarPergamino");
    expect(await pagina.isVisible("#pergamino")).toBe(false);
  });
});
