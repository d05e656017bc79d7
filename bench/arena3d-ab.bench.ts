// The 3D arena against an earlier version of itself, in one chromium at
// 1240 × 698 and 520 × 293 (software WebGL 2): both pages hold a fight and
// draw it in turns, so that the machine's load and the virtual machine's
// steal weigh on both alike. ARENA_REF names the version to compare with (a
// commit; HEAD by default, which gives the spread of two equal pages).
import { build } from "esbuild";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, symlinkSync } from "node:fs";
import { join } from "node:path";
import { cargadores } from "../tools/documento/cargadores.mjs";
import { abrirNavegador, servirDocumento } from "../tests/navegador/apoyo";
import { cargaDelEquipo } from "./carga";

const raiz = process.cwd();
const version = process.env.ARENA_REF || "HEAD";
const anterior = join(raiz, "build", "bench", "arena-anterior");
rmSync(anterior, { recursive: true, force: true });
mkdirSync(anterior, { recursive: true });
execFileSync("sh", ["-c", `git archive "$0" game | tar -x -C "$1"`, version, anterior], { cwd: raiz });
symlinkSync(join(raiz, "node_modules"), join(anterior, "node_modules"));

const guion = async (desde: string) =>
  (
    await build({
      stdin: {
        contents: `import { Cnosos } from "./game/rules"; import { Ruinas } from "./game/ruinas"; import { partesDe } from "./game/ruinas/arena3d/motor"; Object.assign(window, { banco: { Cnosos, Ruinas, partesDe } });`,
        resolveDir: desde,
        loader: "ts",
      },
      bundle: true,
      format: "iife",
      write: false,
      target: "es2022",
      minify: true,
      loader: cargadores,
      logLevel: "warning",
      define: { VARNOTH_SALA: '"wss://127.0.0.1:9/sala-2"', VARNOTH_PAGINA: '"https://127.0.0.1/"' },
    })
  ).outputFiles[0]!.text.replace(/<\/script/gi, "<\\/script");
const pagina = (codigo: string) =>
  `<!doctype html><meta charset="utf-8"><body style="margin:0"><div id="c" style="position:relative;width:100vw;height:100vh"></div><script>${codigo}</script>`;
const sitios = {
  A: await servirDocumento(Buffer.from(pagina(await guion(anterior)))),
  B: await servirDocumento(Buffer.from(pagina(await guion(raiz)))),
};
const cuantil = (v: number[], q: number) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(q * v.length))]!;

const navegador = await abrirNavegador();
try {
  console.log(`arena 3D, ${version} (A) frente al árbol de trabajo (B); ${cargaDelEquipo()}`);
  for (const [ancho, alto] of [
    [1240, 698],
    [520, 293],
  ] as const) {
    const paginas: Record<"A" | "B", import("playwright-core").Page> = {} as never;
    for (const n of ["A", "B"] as const) {
      const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
      const p = await contexto.newPage();
      await p.goto(sitios[n].url);
      await p.evaluate(() => {
        const { Cnosos, Ruinas, partesDe } = (window as any).banco;
        const c = document.getElementById("c")!;
        const golpes = (t: number) => (t % 50 < 14 ? 2 : t % 7 === 0 ? 16 : t % 23 === 0 ? 64 : t % 61 === 0 ? 128 : 0);
        const arena = Ruinas.crear(c, "griego");
        const lienzo = c.querySelector("canvas") as HTMLCanvasElement;
        const gl = lienzo.getContext("webgl2")!;
        const pixel = new Uint8Array(4);
        const d = Cnosos.nueva(7);
        arena.dibujar(d, 0, false);
        d.modo = "lucha";
        let tiempo = 0;
        // a pixel read back waits for the frame
        const esperar = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        (window as any).pasos = (n: number) => {
          const r: number[] = [];
          for (let k = 0; k < n; k++) {
            for (let s = 0; s < 2 && d.modo === "lucha"; s++) Cnosos.paso(d, golpes(d.t));
            tiempo += 1 / 30;
            const a = performance.now();
            arena.dibujar(d, tiempo, false);
            esperar();
            r.push(performance.now() - a);
          }
          return r;
        };
        (window as any).repetir = (n: number) => {
          const partes = partesDe.get(lienzo);
          const r: number[] = [];
          for (let k = 0; k < n; k++) {
            const a = performance.now();
            partes.repetir();
            esperar();
            r.push(performance.now() - a);
          }
          return r;
        };
        (window as any).pasos(3);
      });
      paginas[n] = p;
    }
    const cuadros = { A: [] as number[], B: [] as number[] },
      mismo = { A: [] as number[], B: [] as number[] };
    for (let ronda = 0; ronda < 30; ronda++)
      for (const n of ronda % 2 ? (["B", "A"] as const) : (["A", "B"] as const)) {
        cuadros[n].push(...(await paginas[n].evaluate(() => (window as any).pasos(10) as number[])));
        mismo[n].push(...(await paginas[n].evaluate(() => (window as any).repetir(4) as number[])));
      }
    for (const n of ["A", "B"] as const) {
      console.log(
        `  ${ancho} × ${alto} ${n}: fotogramas mediana ${cuantil(cuadros[n], 0.5).toFixed(2)} ms, p25 ${cuantil(cuadros[n], 0.25).toFixed(2)} ms, p95 ${cuantil(cuadros[n], 0.95).toFixed(2)} ms; el mismo fotograma de nuevo: mediana ${cuantil(mismo[n], 0.5).toFixed(2)} ms`,
      );
      await paginas[n].context().close();
    }
    const razon = (v: { A: number[]; B: number[] }, q: number) => (cuantil(v.B, q) / cuantil(v.A, q)).toFixed(3);
    console.log(`  ${ancho} × ${alto} B/A: mediana ${razon(cuadros, 0.5)}, p25 ${razon(cuadros, 0.25)}, el mismo fotograma ${razon(mismo, 0.5)}`);
  }
  console.log(`al final: ${cargaDelEquipo()}`);
} finally {
  await navegador.close();
  await sitios.A.cerrar();
  await sitios.B.cerrar();
}
