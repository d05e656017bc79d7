// Builds the one self-contained game document: bundles the script with
// esbuild, inlines it with the style sheets and the pictures into the markup
// and writes build/documento/index.html.
import { build, transform } from "esbuild";
import { readFileSync, writeFileSync, mkdirSync, existsSync, readdirSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { definicionesDelDocumento, direccionesDelDocumento } from "./direcciones.mjs";
import { cargadores } from "./cargadores.mjs";
import { imagenesDelDocumento } from "./imagenes.mjs";
import { politicaDeSeguridad } from "./politica.mjs";

const raiz = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const { sala } = direccionesDelDocumento();

const guion = await build({
  entryPoints: [join(raiz, "game", "main.ts")],
  bundle: true,
  format: "iife",
  target: "es2022",
  minify: true,
  legalComments: "none",
  // the texts as they are, not as \u escapes: the same strings, fewer bytes
  charset: "utf8",
  loader: cargadores,
  write: false,
  define: definicionesDelDocumento(),
  logLevel: "warning",
});
const codigo = guion.outputFiles[0].text;

const carpetaUi = join(raiz, "game", "ui");
const hojas = readdirSync(carpetaUi)
  .filter((f) => f.endsWith(".css"))
  .sort()
  .map((f) => readFileSync(join(carpetaUi, f), "utf8"))
  .join("\n");
// Only spaces and comments go: the rules stay exactly as written.
const estilos = (await transform(hojas, { loader: "css", minifyWhitespace: true, charset: "utf8", logLevel: "warning" })).code;

let html = readFileSync(join(carpetaUi, "index.html"), "utf8");
const imagenes = imagenesDelDocumento(join(raiz, "assets"));

// A literal "</script" inside the bundle would end the element early. The
// policy names the script's exact text, so it is computed from this.
// The parser reads CR LF and CR as LF; hash what it will read.
const guionEnLinea = codigo.replace(/<\/script/gi, "<\\/script").replace(/\r\n?/g, "\n");

// Function replacers: the bundle may contain "$&" and similar sequences.
html = html.replace("<!--POLITICA-->", () => politicaDeSeguridad(sala, guionEnLinea));
html = html.replace("<!--ESTILO-->", () => `<style>${estilos}</style>`);
html = html.replace(/@@imagen:([A-Za-z0-9]+)@@/g, (_, nombre) => {
  const url = imagenes[nombre];
  if (!url) throw new Error(`falta la imagen ${nombre}`);
  return url;
});
html = html.replace("<!--GUION-->", () => `<script>${guionEnLinea}</script>`);

const salida = process.env.VARNOTH_SALIDA || join(raiz, "build", "documento");
mkdirSync(salida, { recursive: true });
writeFileSync(join(salida, "index.html"), html);
console.log(`documento: ${join(salida, "index.html")} (${(html.length / 1024).toFixed(0)} KiB)`);
