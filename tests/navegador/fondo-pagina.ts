// A bare page with the map drawings and the game model bundled alone, the
// three landscapes as pictures, and a few helpers to read canvases back.
import { join } from "node:path";
import type { Browser, BrowserContextOptions, Page } from "playwright-core";
import { abrirNavegador, guionDePrueba, raiz, servirDocumento, type Sitio } from "./apoyo";

export interface PaginaDeFondo {
  navegador: Browser;
  pagina: Page;
  cerrar(): Promise<void>;
}

function guion(): Promise<string> {
  return guionDePrueba(`
    import * as mapa from "./game/map";
    import * as laberinto from "./game/maze";
    import { fondoVariable } from "./game/map/fondoVariable";
    import { alzado } from "./game/map/templo";
    Object.assign(window, { mapa, laberinto, fondoVariable, alzado });`);
}

/** Helpers installed in the page (see the evaluate below). */
export const ayudas = () => {
  const w = window as any;
  // Noise landscapes: every pixel differs from its neighbours, so any copy
  // from a wrong place shows.
  w.ruido = (semilla: number) => {
    const c = document.createElement("canvas");
    c.width = 1672;
    c.height = 941;
    const g = c.getContext("2d")!;
    const datos = g.createImageData(1672, 941);
    const azar = w.laberinto.aleatorio(semilla);
    for (let k = 0; k < datos.data.length; k += 4) {
      datos.data[k] = azar() * 256;
      datos.data[k + 1] = azar() * 256;
      datos.data[k + 2] = azar() * 256;
      datos.data[k + 3] = 255;
    }
    g.putImageData(datos, 0, 0);
    return c;
  };
  w.imagenesRuido = () => ({ olimpo: w.ruido(1), bosqueArtemisa: w.ruido(2), hades: w.ruido(3) });
  w.imagenesReales = () => ({
    olimpo: document.getElementById("olimpo"),
    bosqueArtemisa: document.getElementById("bosqueArtemisa"),
    hades: document.getElementById("hades"),
  });
  w.pixeles = (c: HTMLCanvasElement, x = 0, y = 0, ancho = c.width, alto = c.height) => c.getContext("2d")!.getImageData(x, y, ancho, alto).data;
  w.huella = (c: HTMLCanvasElement, x = 0, y = 0, ancho = c.width, alto = c.height) => {
    const d = w.pixeles(c, x, y, ancho, alto);
    let h = 2166136261;
    for (let k = 0; k < d.length; k++) h = Math.imul(h ^ d[k], 16777619);
    return h >>> 0;
  };
};

/** Opens the bare page; the landscapes are decoded before it is handed over. */
export async function abrirPaginaDeFondo(opciones: BrowserContextOptions = {}): Promise<PaginaDeFondo> {
  const { imagenesDelDocumento } = await import(join(raiz, "tools", "documento", "imagenes.mjs"));
  const imagenes: Record<string, string> = imagenesDelDocumento(join(raiz, "assets"));
  const fotos = Object.entries(imagenes)
    .map(([nombre, url]) => `<img id="${nombre}" src="${url}" alt="">`)
    .join("");
  const html = `<!doctype html><html><body style="margin:0">
    <div hidden>${fotos}</div>
    <canvas id="terreno" width="1672" height="941"></canvas><canvas id="vida" width="1672" height="941"></canvas>
    <canvas id="planoFlash" width="1672" height="941"></canvas>
    <script>${await guion()}</script></body></html>`;
  const sitio: Sitio = await servirDocumento(Buffer.from(html));
  const navegador = await abrirNavegador();
  const contexto = await navegador.newContext({ viewport: { width: 1672, height: 941 }, ...opciones });
  const pagina = await contexto.newPage();
  await pagina.goto(sitio.url);
  await pagina.evaluate(() => Promise.all([...document.images].map((i) => i.decode())));
  await pagina.evaluate(ayudas);
  return {
    navegador,
    pagina,
    cerrar: async () => {
      await navegador.close();
      await sitio.cerrar();
    },
  };
}
