// Shared set-up for the browser tests: serves the built document on a
// loopback port and drives Debian's chromium through playwright-core.
import { readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { execFileSync } from "node:child_process";
import { build, type BuildOptions } from "esbuild";
import { chromium, type Browser, type Page, type BrowserContext } from "playwright-core";
import { cargadores } from "../../tools/documento/cargadores.mjs";
import { conGuion } from "../../tools/documento/politica.mjs";
import { servirPagina, type Sitio } from "../../tools/documento/sitio.mjs";

// bundled for a benchmark this runs as a module, from the repository root
export const raiz = typeof __dirname === "string" ? join(__dirname, "..", "..") : process.cwd();
/** The built document the browser tests and benches open. */
export const documento = process.env.VARNOTH_DOCUMENTO || join(raiz, "build", "documento", "index.html");

/**
 * Bundles a small entry (TypeScript importing from the repository root, e.g.
 * `import * as mapa from "./game/map"`) into one script for a bare test page,
 * safe to inline in a script element.
 */
export async function guionDePrueba(entrada: string, extra: BuildOptions = {}): Promise<string> {
  const r = await build({
    stdin: { contents: entrada, resolveDir: raiz, loader: "ts" },
    bundle: true,
    format: "iife",
    write: false,
    define: { VARNOTH_SALA: '"wss://127.0.0.1:9/sala-2"', VARNOTH_PAGINA: '"https://127.0.0.1/"' },
    logLevel: "warning",
    loader: cargadores,
    ...extra,
  });
  return r.outputFiles![0]!.text.replace(/<\/script/gi, "<\\/script");
}

// the document with its inline script replaced (from guionDePrueba), its policy naming the new one
export { conGuion };

export function rutaChromium(): string {
  const propia = process.env.VARNOTH_CHROMIUM;
  if (propia) return propia;
  for (const nombre of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      const ruta = execFileSync("which", [nombre], { encoding: "utf8" }).trim();
      if (ruta && existsSync(ruta)) return ruta;
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error("No se encontró chromium en PATH (o en VARNOTH_CHROMIUM)");
}

export type { Sitio };

/** Serves the document at "/" (and any other path) on 127.0.0.1. */
export function servirDocumento(html = readFileSync(documento)): Promise<Sitio> {
  return servirPagina(html);
}

export async function abrirNavegador(): Promise<Browser> {
  return chromium.launch({
    executablePath: rutaChromium(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
    ],
  });
}

export interface Juego {
  navegador: Browser;
  contexto: BrowserContext;
  pagina: Page;
  sitio: Sitio;
  cerrar(): Promise<void>;
}

/** Opens the game in a fresh profile at the map's own size and waits for listo. */
export async function abrirJuego(opciones: { esperarListo?: boolean; antes?: (p: Page) => Promise<void> } = {}): Promise<Juego> {
  const sitio = await servirDocumento();
  const navegador = await abrirNavegador();
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  if (opciones.antes) await opciones.antes(pagina);
  await pagina.goto(sitio.url);
  if (opciones.esperarListo !== false) {
    await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  }
  return {
    navegador,
    contexto,
    pagina,
    sitio,
    cerrar: async () => {
      await navegador.close();
      await sitio.cerrar();
    },
  };
}

/** An init script that takes WebGL 2 away from every canvas (the fallback painters' case). */
export function sinWebgl2(): void {
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, tipo: string, ...resto: unknown[]) {
    if (tipo === "webgl2") return null;
    return (original as (...a: unknown[]) => unknown).call(this, tipo, ...resto);
  } as typeof original;
}

export interface PaginaConGuion {
  pagina: Page;
  cerrar(): Promise<void>;
}

async function abrirPaginaSuelta(html: string, viewport?: { width: number; height: number }): Promise<PaginaConGuion> {
  const sitio = await servirDocumento(Buffer.from(html));
  const navegador = await abrirNavegador();
  const pagina = await (await navegador.newContext(viewport ? { viewport } : {})).newPage();
  await pagina.goto(sitio.url);
  return {
    pagina,
    cerrar: async () => {
      await navegador.close();
      await sitio.cerrar();
    },
  };
}

/** The built document with its script swapped for `guion`, open in a fresh chromium page. */
export async function abrirConGuion(guion: string, viewport = { width: 800, height: 450 }): Promise<PaginaConGuion> {
  const abierta = await abrirPaginaSuelta(conGuion(readFileSync(documento, "utf8"), guion), viewport);
  // software 3D on a busy machine may take seconds per frame: wait patiently
  abierta.pagina.setDefaultTimeout(90_000);
  return abierta;
}

/** A bare page holding the map's two canvases, with `mapa`, `Partida` and `dimensiones` on window. */
export async function abrirEscenaSuelta(): Promise<PaginaConGuion> {
  const guion = await guionDePrueba(`
    import * as mapa from "./game/map";
    import { Partida, dimensiones } from "./game/maze";
    Object.assign(window, { mapa, Partida, dimensiones });`);
  return abrirPaginaSuelta(`<!doctype html><html><body>
    <canvas id="terreno" width="1672" height="941"></canvas><canvas id="vida" width="1672" height="941"></canvas>
    <script>${guion}</script></body></html>`);
}
