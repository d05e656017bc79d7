// Serves the built document on a loopback address, for playing it in a
// browser without the desktop window.
import { join, dirname } from "node:path";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { servirPagina } from "./sitio.mjs";

const archivo = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "documento", "index.html");
const puerto = Number(process.env.VARNOTH_PUERTO || 8317);
const sitio = await servirPagina(() => readFileSync(archivo), puerto);
console.log(`Varnoth está en ${sitio.url}`);
