// Serves one HTML document at every path on 127.0.0.1: the game for `make
// servir`, and the built or test pages for the browser tests and benchmarks.
import { createServer } from "node:http";

/**
 * `contenido` is the page itself or a function that reads it on each request
 * (so a rebuilt document is served without a restart). Port 0 picks a free one.
 * A page that cannot be read answers 503 with the reason instead of stopping
 * the server.
 */
export async function servirPagina(contenido, puerto = 0) {
  const leer = typeof contenido === "function" ? contenido : () => contenido;
  const servidor = createServer((_, res) => {
    let html;
    try {
      html = leer();
    } catch (e) {
      res.writeHead(503, { "content-type": "text/plain; charset=utf-8", "cache-control": "no-store" });
      res.end(`No se pudo leer el documento: ${e instanceof Error ? e.message : String(e)}\n`);
      return;
    }
    res.writeHead(200, { "content-type": "text/html; charset=utf-8", "cache-control": "no-store" });
    res.end(html);
  });
  await new Promise((listo, fallo) => {
    servidor.once("error", fallo);
    servidor.listen(puerto, "127.0.0.1", () => {
      servidor.off("error", fallo);
      listo();
    });
  });
  const direccion = servidor.address();
  const elegido = typeof direccion === "object" && direccion ? direccion.port : puerto;
  return {
    url: `http://127.0.0.1:${elegido}/`,
    cerrar: () => new Promise((hecho) => servidor.close(() => hecho())),
  };
}
