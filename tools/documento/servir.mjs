// Serves the built document on a loopback address (until the desktop window
// is the way to play).
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const archivo = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "documento", "index.html");
const puerto = Number(process.env.VARNOTH_PUERTO || 8317);
createServer((_, res) => {
  res.writeHead(200, { "content-type": "text/html; charset=utf-8" });
  res.end(readFileSync(archivo));
}).listen(puerto, "127.0.0.1", () => {
  console.log(`Varnoth está en http://127.0.0.1:${puerto}/`);
});
