// Chromium's half of the start-up bench (run by bench/arranque.sh): the
// built document served on loopback, opened five times in a fresh context
// each, navigation to `listo` = "si" by the page's own clock, and the marks
// of the middle run; then the document with its script swapped for a
// reporter, five times, as the floor of the document's own form. Prints one
// JSON line for the shell to lay out.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { abrirNavegador, documento, raiz, servirDocumento } from "../tests/navegador/apoyo";
import { documentoSinGuion } from "./documento-sin-guion.mjs";

interface Informe {
  pagina?: number;
  marcas?: unknown;
  etapas?: unknown;
}

const veces = Number(process.env.VARNOTH_VECES || 5);
const guion = readFileSync(join(raiz, "bench", "arranque-pagina.js"), "utf8");
const sitio = await servirDocumento();
const navegador = await abrirNavegador();
const tiempos: number[] = [];
const corridas: Informe[][] = [];
try {
  for (let i = 0; i < veces; i++) {
    const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
    await contexto.addInitScript(guion);
    const pagina = await contexto.newPage();
    await pagina.goto(sitio.url);
    await pagina.waitForFunction(() => ((window as { __arranque?: Informe[] }).__arranque ?? []).some((o) => o.marcas), null, {
      timeout: 30_000,
    });
    const informes = await pagina.evaluate(() => (window as unknown as { __arranque: Informe[] }).__arranque);
    tiempos.push(informes.find((o) => o.pagina !== undefined)!.pagina!);
    corridas.push(informes);
    await contexto.close();
  }
} finally {
  await sitio.cerrar();
}
const pisos: number[] = [];
const sinGuion = await servirDocumento(Buffer.from(documentoSinGuion(readFileSync(documento, "utf8"))));
try {
  for (let i = 0; i < veces; i++) {
    const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
    const pagina = await contexto.newPage();
    await pagina.goto(sinGuion.url);
    pisos.push(
      await pagina
        .waitForFunction(() => (window as { __piso?: number }).__piso, null, { timeout: 30_000 })
        .then((v) => v.jsonValue() as Promise<number>),
    );
    await contexto.close();
  }
} finally {
  await navegador.close();
  await sinGuion.cerrar();
}
const orden = tiempos.map((t, i) => [t, i] as const).sort((a, b) => a[0] - b[0]);
const medio = orden[Math.floor(orden.length / 2)];
const marcas = corridas[medio[1]].find((o) => o.marcas);
const piso = { tiempos: pisos, mediana: [...pisos].sort((a, b) => a - b)[Math.floor(pisos.length / 2)] };
console.log(JSON.stringify({ tiempos, mediana: medio[0], marcas: marcas?.marcas, etapas: marcas?.etapas, piso }));
