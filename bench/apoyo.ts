// Shared set-up of the benches that measure the real document in chromium:
// the document built apart, its script swapped for one that also hands the
// bench what it drives, served on loopback and opened in a fresh browser.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { abrirNavegador, conGuion, guionDePrueba, raiz, servirDocumento, type Sitio } from "../tests/navegador/apoyo";
import { definicionesDelDocumento } from "../tools/documento/direcciones.mjs";
import { cargaDelEquipo } from "./carga";

export interface Banco {
  sitio: Sitio;
  navegador: Browser;
  cerrar(): Promise<void>;
}

/**
 * Builds the document into build/bench/doc-`nombre`, replaces its script with
 * `entrada` (bundled and minified as the document's own) and opens it.
 */
export async function abrirBanco(nombre: string, entrada: string, legible = false): Promise<Banco> {
  const salida = join(raiz, "build", "bench", `doc-${nombre}`);
  execFileSync("node", [join(raiz, "tools", "documento", "construir.mjs")], {
    env: { ...process.env, VARNOTH_SALIDA: salida },
    stdio: "ignore",
  });
  // the page's own security policy lets it connect only to the document's addresses
  // legible: not minified, so a profile names the game's own functions
  const codigo = await guionDePrueba(entrada, { target: "es2022", minify: !legible, define: definicionesDelDocumento() });
  const html = conGuion(readFileSync(join(salida, "index.html"), "utf8"), codigo);
  // The figures scale with how busy the machine is: show it beside them.
  console.log(cargaDelEquipo());
  const sitio = await servirDocumento(Buffer.from(html));
  const navegador = await abrirNavegador();
  return {
    sitio,
    navegador,
    async cerrar() {
      await navegador.close();
      await sitio.cerrar();
    },
  };
}

/** The q-quantile (0–1) of the values, 0 for none. */
export function cuantil(valores: readonly number[], q: number): number {
  const orden = [...valores].sort((a, b) => a - b);
  return orden[Math.min(orden.length - 1, Math.floor(q * orden.length))] ?? 0;
}
