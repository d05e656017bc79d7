// The 3D duel arena in chromium (software WebGL 2) at 1240 × 698: frame time
// over a scripted fight, and what the arena engine adds to the
// Brotli-compressed document (the same build with the engine left out;
// three.js itself is in both, the walk view uses it too).
import { build, type Plugin } from "esbuild";
import { cargadores } from "../tools/documento/cargadores.mjs";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { cargaDelEquipo } from "./carga";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

const raiz = process.cwd();
const salida = join(raiz, "build", "bench", "doc-arena3d");
process.env.VARNOTH_DOCUMENTO ??= join(salida, "index.html");
const { abrirNavegador, guionDePrueba, servirDocumento } = await import("../tests/navegador/apoyo");

execFileSync("node", [join(raiz, "tools", "documento", "construir.mjs")], { env: { ...process.env, VARNOTH_SALIDA: salida }, stdio: "ignore" });
const documento = readFileSync(join(salida, "index.html"));
const brotli = (b: Buffer | string) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

// the same document script without the 3D engine: its creation always fails
const sinMotor: Plugin = {
  name: "sin-motor",
  setup(b) {
    b.onResolve({ filter: /arena3d\/motor$/ }, () => ({ path: "motor", namespace: "sin-motor" }));
    b.onLoad({ filter: /.*/, namespace: "sin-motor" }, () => ({
      contents: "export const crearMotor = () => null; export const esSoftware = () => false;",
      loader: "ts",
    }));
  },
};
const guion = async (plugins: Plugin[]) =>
  (
    await build({
      entryPoints: [join(raiz, "game", "main.ts")],
      bundle: true,
      format: "iife",
      target: "es2022",
      minify: true,
      legalComments: "none",
      write: false,
      loader: cargadores,
      plugins,
      logLevel: "warning",
      define: { VARNOTH_SALA: '"wss://localhost:8443/sala-2"', VARNOTH_PAGINA: '"https://localhost:8443/"' },
    })
  ).outputFiles[0]!.text;
const con = await guion([]),
  sin = await guion([sinMotor]);
const kb = (n: number) => `${(n / 1024).toFixed(1)} KB`;
console.log(`documento entero: ${kb(documento.length)}, con Brotli ${kb(brotli(documento))}`);
console.log(
  `guion sin el motor de la arena: ${kb(brotli(sin))} con Brotli; con él: ${kb(brotli(con))}; añade ${kb(brotli(con) - brotli(sin))} (meta: < 160 KB)`,
);

const codigo = await guionDePrueba(
  `
  import { Cnosos } from "./game/rules";
  import { Ruinas } from "./game/ruinas";
  import { partesDe } from "./game/ruinas/arena3d/motor";
  Object.assign(window, { banco: { Cnosos, Ruinas, partesDe } });`,
  { target: "es2022", minify: true },
);
const html = `<!doctype html><meta charset="utf-8"><body style="margin:0"><div id="c" style="position:relative;width:100vw;height:100vh"></div><script>${codigo}</script>`;

function cuantil(valores: number[], q: number): number {
  const orden = [...valores].sort((a, b) => a - b);
  return orden[Math.min(orden.length - 1, Math.floor(q * orden.length))]!;
}
const ms = (v: number) => `${v.toFixed(2)} ms`;
console.log(cargaDelEquipo());

const sitio = await servirDocumento(Buffer.from(html));
const navegador = await abrirNavegador();
/**
 * A scripted fight drawn at one page size: every frame's time, waiting for the
 * picture; then what each part of the picture costs (its last frame drawn
 * again with and without the part, in turns), and the same fight paced by
 * the page's own animation frames, where the compositor has its share.
 */
async function medir(ancho: number, alto: number) {
  const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
  const pagina = await contexto.newPage();
  await pagina.goto(sitio.url);
  const r = await pagina.evaluate(async () => {
    const { Cnosos, Ruinas, partesDe } = (window as any).banco;
    const c = document.getElementById("c")!;
    const guion = (t: number) => (t % 50 < 14 ? 2 : t % 7 === 0 ? 16 : t % 23 === 0 ? 64 : t % 61 === 0 ? 128 : 0);
    const arena = Ruinas.crear(c, "griego");
    const lienzo = c.querySelector("canvas") as HTMLCanvasElement;
    const gl = lienzo.getContext("webgl2");
    const info = gl?.getExtension("WEBGL_debug_renderer_info");
    const nombre = gl && info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "sin WebGL 2";
    // draws a frame asks of the driver
    let dibujos = 0;
    if (gl) {
      for (const f of ["drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced"] as const) {
        const original = (gl as any)[f].bind(gl);
        (gl as any)[f] = (...a: unknown[]) => {
          dibujos++;
          return original(...a);
        };
      }
    }
    const pixel = new Uint8Array(4);
    // the floor of this way of measuring: a cleared buffer read back, on the same context
    const vacios: number[] = [];
    for (let k = 0; gl && k < 60; k++) {
      const antes = performance.now();
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      vacios.push(performance.now() - antes);
    }
    const d = Cnosos.nueva(7);
    arena.dibujar(d, 0, false);
    d.modo = "lucha";
    const cuadros: number[] = [],
      porCuadro: number[] = [];
    let tiempo = 0;
    for (let k = 0; k < 300; k++) {
      for (let s = 0; s < 2 && d.modo === "lucha"; s++) Cnosos.paso(d, guion(d.t));
      tiempo += 1 / 30;
      dibujos = 0;
      const antes = performance.now();
      arena.dibujar(d, tiempo, false);
      // reading a pixel back waits for the frame to be drawn
      gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      cuadros.push(performance.now() - antes);
      porCuadro.push(dibujos);
      if (d.modo !== "lucha") break;
    }
    // each part left out in turn, on the last frame drawn
    const partes = gl ? partesDe.get(lienzo) : undefined;
    const sinParte: Record<string, number[]> = {};
    if (partes && gl) {
      const nombres = ["entero", ...Object.keys(partes.grupos), "todo"];
      const dibujarSin = (n: string): number => {
        const fuera: { o: { visible: boolean }; antes: boolean }[] = [];
        for (const [g, lista] of Object.entries(partes.grupos) as [string, { visible: boolean }[]][])
          if (n === g || n === "todo") for (const o of lista) fuera.push({ o, antes: o.visible });
        for (const f of fuera) f.o.visible = false;
        const antes = performance.now();
        partes.repetir();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        const t = performance.now() - antes;
        for (const f of fuera) f.o.visible = f.antes;
        return t;
      };
      for (const n of nombres) dibujarSin(n);
      for (let ronda = 0; ronda < 15; ronda++) for (const n of nombres) (sinParte[n] ??= []).push(dibujarSin(n));
    }
    // paced by animation frames: the time between them while the fight is drawn
    const entreCuadros: number[] = [];
    await new Promise<void>((listo) => {
      let previo = -1,
        k = 0;
      const cuadro = (ahora: number) => {
        if (previo >= 0) entreCuadros.push(ahora - previo);
        previo = ahora;
        for (let s = 0; s < 2 && d.modo === "lucha"; s++) Cnosos.paso(d, guion(d.t));
        tiempo += 1 / 30;
        arena.dibujar(d, tiempo, false);
        if (++k < 120 && d.modo === "lucha") requestAnimationFrame(cuadro);
        else listo();
      };
      requestAnimationFrame(cuadro);
    });
    arena.destruir();
    return { cuadros, porCuadro, vacios, nombre, buffer: [lienzo.width, lienzo.height], sinParte, entreCuadros };
  });
  await contexto.close();
  return r;
}
try {
  const grande = await medir(1240, 698);
  const chico = await medir(310, 175);
  console.log(`renderer: ${grande.nombre}`);
  for (const [n, r] of [
    ["1240 × 698", grande],
    ["310 × 175", chico],
  ] as const)
    console.log(
      `arena 3D ${n} (búfer ${r.buffer.join(" × ")}): ${r.cuadros.length} fotogramas, mediana ${ms(cuantil(r.cuadros, 0.5))}, p95 ${ms(cuantil(r.cuadros, 0.95))}, máximo ${ms(Math.max(...r.cuadros))}, ${cuantil(r.porCuadro, 0.5)} dibujos por fotograma; ` +
        `suelo de la medida (borrar y leer un píxel): mediana ${ms(cuantil(r.vacios, 0.5))}`,
    );
  const entero = cuantil(grande.sinParte.entero ?? [0], 0.5);
  console.log(`lo que cuesta cada parte a 1240 × 698 (el último fotograma, de nuevo con y sin ella; entero ${ms(entero)}):`);
  for (const [n, v] of Object.entries(grande.sinParte))
    if (n !== "entero")
      console.log(
        `  ${n === "todo" ? "sin nada (borrar, el paso de three.js y leer)" : n}: ${n === "todo" ? ms(cuantil(v, 0.5)) : `${ms(entero - cuantil(v, 0.5))} (${((100 * (entero - cuantil(v, 0.5))) / entero).toFixed(0)} %)`}`,
      );
  console.log(
    `al paso de la página (requestAnimationFrame, con el compositor): entre fotogramas mediana ${ms(cuantil(grande.entreCuadros, 0.5))}, p95 ${ms(cuantil(grande.entreCuadros, 0.95))} a 1240 × 698; ${ms(cuantil(chico.entreCuadros, 0.5))} a 310 × 175`,
  );
  console.log(
    `parte fija (310 × 175 frente a 1240 × 698): ${((100 * cuantil(chico.cuadros, 0.5)) / cuantil(grande.cuadros, 0.5)).toFixed(0)} % del fotograma; meta: mediana < 25 ms en software; ${cargaDelEquipo()} al final`,
  );
} finally {
  await navegador.close();
  await sitio.cerrar();
}
