// Builds the one self-contained game document: bundles the script with
// esbuild, inlines it with the style sheets and the pictures into the markup
// and writes build/documento/index.html.
import { build } from "esbuild";
import { readFileSync, writeFileSync, mkdirSync, existsSync, readdirSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { imagenesDelDocumento } from "./imagenes.mjs";
import { politicaDeSeguridad } from "./politica.mjs";

const raiz = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const sala = process.env.VARNOTH_SALA || "wss://localhost:8443/sala-2";
const pagina = process.env.VARNOTH_PAGINA || "https://localhost:8443/";

const guion = await build({
  entryPoints: [join(raiz, "game", "main.ts")],
  bundle: true,
  format: "iife",
  target: "es2022",
  minify: true,
  legalComments: "none",
  loader: { ".glsl": "text" },
  write: false,
  define: {
    VARNOTH_SALA: JSON.stringify(sala),
    VARNOTH_PAGINA: JSON.stringify(pagina),
  },
  logLevel: "warning",
});
const codigo = guion.outputFiles[0].text;

const carpetaUi = join(raiz, "game", "ui");
const estilos = readdirSync(carpetaUi)
  .filter((f) => f.endsWith(".css"))
  .sort()
  .map((f) => readFileSync(join(carpetaUi, f), "utf8"))
  .join("\n");

let html = readFileSync(join(carpetaUi, "index.html"), "utf8");
const imagenes = imagenesDelDocumento(join(raiz, "assets"));

// Function replacers: the bundle may contain "$&" and similar sequences.
html = html.replace("<!--POLITICA-->", () => politicaDeSeguridad(sala));
html = html.replace("<!--ESTILO-->", () => `<style>${estilos}</style>`);
html = html.replace(/@@imagen:([A-Za-z0-9]+)@@/g, (_, nombre) => {
  const url = imagenes[nombre];
  if (!url) throw new Error(`falta la imagen ${nombre}`);
  return url;
});
// A literal "</script" inside the bundle would end the element early.
html = html.replace("<!--GUION-->", () => `<script>${codigo.replace(/<\/script/gi, "<\\/script")}</script>`);

const salida = process.env.VARNOTH_SALIDA || join(raiz, "build", "documento");
mkdirSync(salida, { recursive: true });
writeFileSync(join(salida, "index.html"), html);
console.log(`documento: ${join(salida, "index.html")} (${(html.length / 1024).toFixed(0)} KiB)`);
