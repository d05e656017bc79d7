// The first-person view's costs: the rebuild around the hero at each step
// on the largest board (in Node, the same code the engine runs), the frame
// time of the 3D view at 1240 × 698 in chromium's software renderer with the
// dynamic scale it settles on, and the document's compressed size.
import type { Page } from "playwright-core";
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import { Group, Mesh, MeshBasicMaterial, Sprite, type BufferGeometry } from "three";
import { Partida } from "../game/maze";
import { alcance } from "../game/ruinas/paseo/rumbos";
import { construirModelo } from "../game/ruinas/laberinto3d/modelos";
import { Lote, piezaDe, type Pieza } from "../game/ruinas/laberinto3d/lote";
import { Ejemplares } from "../game/ruinas/laberinto3d/ejemplares";
import { levantarObra, obraVacia } from "../game/ruinas/laberinto3d/obra";
import { poblar } from "../game/ruinas/laberinto3d/poblar";
import { Oclusion } from "../game/ruinas/laberinto3d/oclusion";
import { definicionesDelDocumento } from "../tools/documento/direcciones.mjs";
import { cargaDelEquipo } from "./carga";

const raiz = process.cwd();
function cuantil(valores: number[], q: number): number {
  const orden = [...valores].sort((a, b) => a - b);
  return orden[Math.min(orden.length - 1, Math.floor(q * orden.length))];
}
const ms = (v: number) => `${v.toFixed(2)} ms`;
console.log(cargaDelEquipo());

// 1. Rebuild per step along a long walk on 30 × 50 (models cached as in the engine).
{
  const p = new Partida({ filas: 30, columnas: 50, semilla: 11 });
  p.previa = true;
  const ruta = p.ruta(p.pos, p.tablero.altares[2]) ?? [];
  const geometrias = new Map<string, BufferGeometry>();
  const geometria = (clave: string) => {
    let g = geometrias.get(clave);
    if (!g) geometrias.set(clave, (g = construirModelo(clave)));
    return g;
  };
  const piezas = new Map<string, Pieza>();
  const pieza = (clave: string) => {
    let p = piezas.get(clave);
    if (!p) piezas.set(clave, (p = piezaDe(geometria(clave))));
    return p;
  };
  const material = new MeshBasicMaterial();
  const suelo = new Lote(material);
  const ejemplares = new Ejemplares(geometria, material);
  const grupoLlamas = new Group();
  const reserva: [Mesh, Sprite][] = [];
  const llama = (l: { x: number; y: number; z: number }, k: number) => {
    const r = (reserva[k] ??= [new Mesh(), new Sprite()]);
    r[0].position.set(l.x, l.y, l.z);
    return r;
  };
  const obra = obraVacia();
  const enAlcance = new Map<number, number>();
  const oclusion = new Oclusion();
  const reconstruir = (pos: number) => {
    alcance(p.puntos, pos, 7, enAlcance);
    levantarObra(p, enAlcance, obra);
    poblar(suelo, ejemplares, grupoLlamas, obra, pieza, llama);
    oclusion.muros(obra.muros);
  };
  // one walk to fill the model cache, as a first visit does; then timed walks
  for (const id of ruta) reconstruir(id);
  const tiempos: number[] = [];
  for (let vuelta = 0; vuelta < 5; vuelta++) {
    for (const id of ruta) {
      const antes = performance.now();
      reconstruir(id);
      tiempos.push(performance.now() - antes);
    }
  }
  const colocadas = obra.piezas.length + obra.suelos.length;
  console.log(
    `reconstrucción por paso (30 × 50, ${ruta.length} pasos × 5): mediana ${ms(cuantil(tiempos, 0.5))}, p95 ${ms(cuantil(tiempos, 0.95))}, máx ${ms(Math.max(...tiempos))} (meta < 4 ms; ~${colocadas} piezas; ${ejemplares.contar().claves} modelos distintos)`,
  );
}

// 2. Document size, whole and compressed, with the textures' share.
const salida = join(raiz, "build", "bench", "doc-paseo");
process.env.VARNOTH_DOCUMENTO ??= join(salida, "index.html");
execFileSync("node", [join(raiz, "tools", "documento", "construir.mjs")], { env: { ...process.env, VARNOTH_SALIDA: salida }, stdio: "ignore" });
{
  const html = readFileSync(join(salida, "index.html"));
  const comprimido = brotliCompressSync(html, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: html.length } });
  const texturas = ["pared", "relieve", "altura", "piso", "losas", "hendidura", "caliza", "grano", "musgo"];
  const bytesTexturas = texturas.reduce((n, k) => n + statSync(join(raiz, "assets", `${k}.webp`)).size, 0);
  const mb = (n: number) => `${(n / 1_000_000).toFixed(2)} MB`;
  console.log(`documento: ${mb(html.length)}, con Brotli ${mb(comprimido.length)} (meta < 3 MB); las nueve texturas ${mb(bytesTexturas)} en WebP`);
}

// 3. Frame time of the first-person view while the hero walks a route.
const { abrirNavegador, conGuion, guionDePrueba, servirDocumento } = await import("../tests/navegador/apoyo");
const { dosMotores } = await import("../tests/navegador/dosMotores");
const codigo = await guionDePrueba(
  `
  import { iniciar, marco, partida } from "./game/frame";
  import { paseo } from "./game/ruinas";
  // the 3D view's own share of the frame, waited for as the frame is
  const dibujar = paseo.dibujar;
  const w = window as any;
  w.vista = [];
  paseo.dibujar = (...a) => {
    const antes = performance.now();
    dibujar(...a);
    w.dibujo = true;
    if (!w.midiendo) return;
    const gl = (document.getElementById("pasillos") as HTMLCanvasElement).getContext("webgl2");
    gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
    w.vista.push(performance.now() - antes);
  };
  Object.assign(window, { banco: { marco, partida } });
  void iniciar();`,
  { target: "es2022", minify: true, define: definicionesDelDocumento() },
);
const original = readFileSync(join(salida, "index.html"), "utf8");
const html = conGuion(original, codigo);
const sitio = await servirDocumento(Buffer.from(html));
const navegador = await abrirNavegador();

/** The document with `guion` for its script, at the bench's size, once its engines are ready. */
async function abrirComparacion(guion: string): Promise<{ pagina: Page; cerrar(): Promise<void> }> {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  pagina.setDefaultTimeout(120_000);
  const sitio = await servirDocumento(Buffer.from(conGuion(original, guion)));
  await pagina.goto(sitio.url);
  await pagina.waitForFunction(() => (window as unknown as { listo(): boolean }).listo(), null, { polling: 300 });
  return {
    pagina,
    async cerrar() {
      await contexto.close();
      await sitio.cerrar();
    },
  };
}

try {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  await pagina.addInitScript(() => {
    localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 }));
    const w = window as unknown as { tiempos: number[]; midiendo: boolean; dibujo: boolean };
    w.tiempos = [];
    w.midiendo = false;
    w.dibujo = false;
    const pedir = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (llamada) =>
      pedir((t) => {
        const antes = performance.now();
        w.dibujo = false;
        llamada(t);
        // a callback that came too soon after the last frame draws nothing: it is no frame
        if (!w.midiendo || !w.dibujo) return;
        // reading one pixel back waits for the frame's drawing to finish
        const gl = (document.getElementById("pasillos") as HTMLCanvasElement).getContext("webgl2");
        gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
        w.tiempos.push(performance.now() - antes);
      });
  });
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  await pagina.keyboard.press("m");
  await pagina.waitForFunction(() => document.getElementById("entradaPaseo")!.hidden, null, { timeout: 60_000 });
  const r = await pagina.evaluate(async () => {
    const w = window as any;
    const { marco, partida } = w.banco;
    const p = partida();
    // walks between two far altars until enough frames are counted or time is up
    const metas = [p.tablero.altares[2], p.tablero.salida];
    let pasos = 0;
    w.midiendo = true;
    const inicio = performance.now();
    for (let vuelta = 0; w.tiempos.length < 400 && performance.now() - inicio < 80_000; vuelta++) {
      p.previa = true;
      const ruta: number[] = p.ruta(p.pos, metas[vuelta % 2]) ?? [];
      p.previa = false;
      for (const id of ruta) p.vistos.add(id);
      pasos += ruta.length;
      marco().recorrido = ruta;
      await new Promise<void>((listo) => {
        const mirar = () => {
          const m = marco();
          if ((m.recorrido.length === 0 && m.paso === null) || w.tiempos.length >= 400 || performance.now() - inicio > 80_000) listo();
          else setTimeout(mirar, 50);
        };
        mirar();
      });
    }
    w.midiendo = false;
    const c = document.getElementById("pasillos") as HTMLCanvasElement;
    const base = Math.min(devicePixelRatio, Math.sqrt(345_600 / (c.clientWidth * c.clientHeight)));
    return {
      tiempos: w.tiempos as number[],
      vista: w.vista as number[],
      pasos,
      escala: c.width / (c.clientWidth * base),
      buffer: `${c.width} × ${c.height}`,
    };
  });
  // the first cycles of the dynamic scale are its settling; the rest is what a player gets
  const asentados = r.tiempos.slice(Math.min(168, Math.floor(r.tiempos.length / 2)));
  const vista = r.vista.slice(Math.min(168, Math.floor(r.vista.length / 2)));
  console.log(
    `fotograma en primera persona (1240 × 698, software, ${r.pasos} pasos, ${asentados.length} cuadros): mediana ${ms(cuantil(asentados, 0.5))}, p95 ${ms(cuantil(asentados, 0.95))} (meta mediana < 33 ms); escala dinámica ${r.escala.toFixed(2)}, búfer ${r.buffer}`,
  );
  console.log(`  de ellos la vista 3D (dibujar hasta terminar de pintar): mediana ${ms(cuantil(vista, 0.5))}, p95 ${ms(cuantil(vista, 0.95))}`);
  await contexto.close();

  // Reference in the same run: three full-screen textured layers at the same
  // buffer size, timed the same way; the ratio shows what the machine's load
  // does to software drawing.
  const [rw, rh] = r.buffer.split(" × ").map(Number);
  const referencia = await guionDePrueba(`
    import { WebGLRenderer, Scene, OrthographicCamera, Mesh, PlaneGeometry, MeshBasicMaterial, DataTexture, RGBAFormat } from "three";
    const c = document.getElementById("c");
    const r = new WebGLRenderer({ canvas: c, antialias: false, alpha: true });
    r.setPixelRatio(1);
    r.setSize(${rw}, ${rh}, false);
    const d = new Uint8Array(512 * 512 * 4);
    for (let k = 0; k < d.length; k++) d[k] = (k * 2654435761) >>> 24;
    const t = new DataTexture(d, 512, 512, RGBAFormat);
    t.needsUpdate = true;
    const s = new Scene();
    for (let k = 0; k < 3; k++) s.add(new Mesh(new PlaneGeometry(2, 2), new MeshBasicMaterial({ map: t, transparent: k > 0, opacity: 0.5 })));
    const cam = new OrthographicCamera(-1, 1, 1, -1, 0, 1);
    const gl = r.getContext();
    const tiempos = (window.tiempos = []);
    const f = () => {
      const antes = performance.now();
      r.render(s, cam);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
      tiempos.push(performance.now() - antes);
      if (tiempos.length < 150) requestAnimationFrame(f);
    };
    f();
  `);
  const ref = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pr = await ref.newPage();
  await pr.setContent(`<canvas id="c" style="position:fixed;inset:0;width:100%;height:100%"></canvas><script>${referencia}</script>`);
  await pr.waitForFunction(() => (window as unknown as { tiempos: number[] }).tiempos.length >= 150, null, { timeout: 120_000 });
  const tr: number[] = (await pr.evaluate(() => (window as unknown as { tiempos: number[] }).tiempos)).slice(20);
  const mr = cuantil(tr, 0.5);
  console.log(
    `referencia (3 capas texturadas a pantalla completa, ${r.buffer}): mediana ${ms(mr)}; fotograma / referencia = ${(cuantil(asentados, 0.5) / mr).toFixed(1)}`,
  );
  await ref.close();

  // What leaving out the stone the walls hide saves, in the same run: two
  // engines on canvases of the settled buffer's size, one drawing
  // everything, their frames alternating along the same walk.
  const comparar = await guionDePrueba(`${dosMotores(rw, rh)}
    const px = new Uint8Array(4);
    const cuadro = (v, f) => {
      const k = Math.floor(f / 4) % (ruta.length - 1);
      p.pos = ruta[k];
      const a = p.puntos.get(ruta[k]), b = p.puntos.get(ruta[k + 1]);
      const t = (f % 4) / 4;
      const antes = performance.now();
      const listo = v.motor.dibujar(p, sala, a.i + (b.i - a.i) * t, a.j + (b.j - a.j) * t, Math.atan2(b.j - a.j, b.i - a.i) + Math.PI / 2, 0, 0.016, 16 * f, false);
      v.gl.readPixels(0, 0, 1, 1, v.gl.RGBA, v.gl.UNSIGNED_BYTE, px);
      return listo ? performance.now() - antes : null;
    };
    window.listo = () => cuadro(vistas[0], 0) !== null && cuadro(vistas[1], 0) !== null;
    window.tiempos = [[], []];
    // frames are counted across calls, so the walk goes on from one call to the next
    let hecho = 0;
    window.correr = (n) => {
      for (const fin = hecho + n; hecho < fin; hecho++) for (const e of hecho % 2 ? [1, 0] : [0, 1]) window.tiempos[e].push(cuadro(vistas[e], hecho));
    };
  `);
  const { pagina: pp, cerrar: cerrarPar } = await abrirComparacion(comparar);
  const inicio = Date.now();
  while (Date.now() - inicio < 40_000 && (await pp.evaluate(() => (window as unknown as { tiempos: number[][] }).tiempos[0].length)) < 60) {
    await pp.evaluate(() => (window as unknown as { correr(n: number): void }).correr(4));
  }
  const [con, sin] = (await pp.evaluate(() => (window as unknown as { tiempos: number[][] }).tiempos)).map((t) => t.slice(4));
  console.log(
    `ocultando lo que tapan los muros (${r.buffer}, cuadros alternados, ${con.length} de cada): mediana ${ms(cuantil(con, 0.5))}; dibujando todo ${ms(cuantil(sin, 0.5))}; razón ${(cuantil(con, 0.5) / cuantil(sin, 0.5)).toFixed(2)}`,
  );
  await cerrarPar();

  // Where the frame goes: each pass waited for on its own (one pixel read
  // back), engines of the settled buffer's size drawing alternate frames
  // along the same walk; each variant is a set of data attributes on its canvas.
  // "familias en uno": every piece but floor and wall face shaded by the general program, as before
  // each family of pieces had its own. PASEO_OMITIR="suelo;muro;hojas,metal" adds one variant per
  // entry that leaves those out (names as NOMBRES_FAMILIAS in cerrados.ts): what each costs.
  // "pegados a dos caras": parts standing on a shared face (a column's drums) drawn two-sided, as before
  const variantes: Record<string, Record<string, string>> = {
    "tal cual": {},
    "familias en uno": { sinFamilias: "si" },
    "pegados a dos caras": { pegados: "no" },
  };
  for (const o of (process.env.PASEO_OMITIR ?? "").split(";").filter(Boolean)) variantes[`sin ${o}`] = { omitir: o };
  const desglose = await guionDePrueba(`
    import { crearPaseo } from "./game/ruinas/laberinto3d";
    import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
    import { Partida } from "./game/maze";
    const variantes = ${JSON.stringify(Object.values(variantes))};
    const vistas = variantes.map((datos) => {
      const lienzo = document.createElement("canvas");
      lienzo.style.cssText = "position:fixed;left:0;top:0;width:${rw}px;height:${rh}px";
      Object.assign(lienzo.dataset, datos, { medirPasadas: "si" });
      document.body.append(lienzo);
      return crearPaseo(lienzo, leerMaterialesPOV(), true);
    });
    const p = new Partida({ filas: 30, columnas: 50, semilla: 11 });
    p.previa = true;
    const ruta = p.ruta(p.pos, p.tablero.altares[2]);
    p.previa = false;
    const sala = { enSala: () => false };
    const cuadro = (motor, f) => {
      const k = Math.floor(f / 4) % (ruta.length - 1);
      p.pos = ruta[k];
      // one frame in four in the dark: the hand torch and the flames are lit-only
      p.luz = f % 4 !== 3;
      const a = p.puntos.get(ruta[k]), b = p.puntos.get(ruta[k + 1]);
      const t = (f % 4) / 4;
      const antes = performance.now();
      if (!motor.dibujar(p, sala, a.i + (b.i - a.i) * t, a.j + (b.j - a.j) * t, Math.atan2(b.j - a.j, b.i - a.i) + Math.PI / 2, 0, 0.016, 16 * f, false)) return null;
      return { ...motor.pasadas(), total: performance.now() - antes, luz: p.luz };
    };
    window.listo = () => vistas.every((m) => cuadro(m, 0) !== null);
    window.tiempos = vistas.map(() => []);
    let hecho = 0;
    window.correr = (n) => {
      for (const fin = hecho + n; hecho < fin; hecho++) for (let e = 0; e < vistas.length; e++) {
        const v = (e + hecho) % vistas.length;
        window.tiempos[v].push(cuadro(vistas[v], hecho));
      }
    };
  `);
  const { pagina: pd, cerrar: cerrarDes } = await abrirComparacion(desglose);
  const inicioDes = Date.now();
  type Cuadro = Record<string, number> & { luz: boolean };
  const leer = () => pd.evaluate(() => (window as unknown as { tiempos: Cuadro[][] }).tiempos);
  while (Date.now() - inicioDes < 40_000 && (await pd.evaluate(() => (window as unknown as { tiempos: unknown[][] }).tiempos[0].length)) < 80) {
    await pd.evaluate(() => (window as unknown as { correr(n: number): void }).correr(4));
  }
  const porVariante = (await leer()).map((t) => t.slice(4));
  const nombres = Object.keys(variantes);
  for (let v = 0; v < nombres.length; v++) {
    const cuadros = porVariante[v];
    for (const luz of [true, false]) {
      const de = cuadros.filter((c) => c.luz === luz);
      const pasadas = ["escena", "sombra", "tapias", "principal", "aire", "composicion", "mano", "total"].filter((n) => de.some((c) => n in c));
      // the shadow map is redrawn once per step: its mean says more than its median
      const partes = pasadas.map((n) => {
        const t = de.map((c) => c[n] ?? 0);
        return `${n} ${cuantil(t, 0.5).toFixed(2)} (media ${(t.reduce((a, b) => a + b, 0) / t.length).toFixed(2)})`;
      });
      console.log(
        `  por pasada, ${nombres[v]}, ${luz ? "con luz" : "a oscuras"} (${rw} × ${rh}, ${de.length} cuadros, medianas en ms): ${partes.join(", ")}`,
      );
    }
  }
  await cerrarDes();
} finally {
  await navegador.close();
  await sitio.cerrar();
}
