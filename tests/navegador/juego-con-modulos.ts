// The built game document with its script rebuilt from the same sources,
// plus the map and frame modules published on `window`, so a test can
// trigger an effect as the game's own callers do and read the canvases.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Browser, BrowserContextOptions, Page } from "playwright-core";
import { abrirNavegador, conGuion, guionDePrueba, raiz, servirDocumento, type Sitio } from "./apoyo";

export interface JuegoConModulos {
  navegador: Browser;
  pagina: Page;
  cerrar(): Promise<void>;
}

async function documentoConModulos(): Promise<string> {
  const html = readFileSync(process.env.VARNOTH_DOCUMENTO || join(raiz, "build", "documento", "index.html"), "utf8");
  const guion = await guionDePrueba(`
    import * as mapa from "./game/map";
    import * as marco from "./game/frame";
    import "./game/main";
    Object.assign(window, { mapa, marco });`);
  return conGuion(html, guion);
}

/** Opens the game in a fresh profile at the map's size and waits until it is ready. */
export async function abrirJuegoConModulos(opciones: BrowserContextOptions = {}, antes?: (p: Page) => Promise<void>): Promise<JuegoConModulos> {
  const sitio: Sitio = await servirDocumento(Buffer.from(await documentoConModulos()));
  const navegador = await abrirNavegador();
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 }, ...opciones });
  const pagina = await contexto.newPage();
  if (antes) await antes(pagina);
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  return {
    navegador,
    pagina,
    cerrar: async () => {
      await navegador.close();
      await sitio.cerrar();
    },
  };
}

/**
 * Once the game runs, counts the map's draws: the returned function says how
 * many happened in the next `ms` milliseconds.
 */
export async function contarDibujos(pagina: Page): Promise<(ms: number) => Promise<number>> {
  await pagina.waitForFunction(() => !(window as any).marco.partida().previa, null, { timeout: 20_000 });
  await pagina.evaluate(() => {
    const w = window as any;
    const e = w.marco.escena();
    w.dibujos = 0;
    // a whole frame or a still frame's zones: either is a drawing of the map
    for (const nombre of ["mostrar", "mostrarEn"]) {
      const original = e[nombre].bind(e);
      e[nombre] = (...a: unknown[]) => {
        w.dibujos++;
        original(...a);
      };
    }
  });
  return async (ms) => {
    await pagina.evaluate(() => ((window as any).dibujos = 0));
    await pagina.waitForTimeout(ms);
    return pagina.evaluate(() => (window as any).dibujos as number);
  };
}
