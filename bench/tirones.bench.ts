// The worst frames on the largest board (30 × 50) in chromium (software
// rendering): the time between consecutive display frames, p99 and p100,
// while the hero walks, on a flash, a new board, the dice, a change of
// landscape and of sky, and with the options dialog open. Goal: no frame
// over 50 ms. Then the page's own CPU time over 10 s of a game standing still.
//
// Each run is a fresh page (the first flash makes the audio output), repeated
// TIRONES_VECES times (3 unless told): a case shows its worst frame over all
// runs and the median of the runs' worst frames, so one hiccup of a busy
// machine does not decide it. For a frame over 50 ms the page's own account of
// it (long animation frames) says what it spent the time on; TIRONES_PERFIL=1
// adds the functions that took the most time in each case (a CPU profile of an
// unminified build: slower, for finding causes, not for the figures), and
// TIRONES_TRAZA=name the longest events of every thread in that case.
import { cargaDelEquipo } from "./carga";
import type { CDPSession, Page } from "playwright-core";
import { abrirBanco, cuantil } from "./apoyo";

const VECES = Math.max(1, Number(process.env.TIRONES_VECES ?? 3) || 3);
const PERFIL = process.env.TIRONES_PERFIL === "1";
// TIRONES_TRAZA=case: a chromium trace of that case, its longest events printed
const TRAZA = process.env.TIRONES_TRAZA ?? "";

// The real document with its script replaced by one that also hands the
// frame's state to the page, so the cases can be set up from outside.
const banco = await abrirBanco(
  "tirones",
  `
  import { iniciar, marco, partida, escena, reiniciar } from "./game/frame";
  Object.assign(window, { banco: { marco, partida, escena, reiniciar } });
  void iniciar();`,
  PERFIL,
);
const { sitio, navegador } = banco;

// frames come in steps of 16.7 ms: three of them, with the clock's jitter, are 50 ms
const LIMITE = 50.5;
// the dice's question read before it is confirmed, ms (the new game is made meanwhile)
const LECTURA = 700;
const ms = (v: number) => `${v.toFixed(1)} ms`.padStart(9);
const carga = cargaDelEquipo;

/** The page's account of one long frame (a long-animation-frame entry). */
interface FotogramaLargo {
  duracion: number;
  /** from the start of style and layout to the frame's end */
  estilo: number;
  /** from the start of rendering (animation callbacks included) to the end */
  render: number;
  guiones: { quien: string; funcion: string; duracion: number }[];
}

interface Corrida {
  intervalos: number[];
  largos: FotogramaLargo[];
  perfil: string[];
}

const corridas = new Map<string, Corrida[]>();
const audios: number[] = [];

// Self time per function over a CPU profile, the heaviest first.
function masPesadas(perfil: any, cuantas: number): string[] {
  const propio = new Map<string, number>();
  const porId = new Map<number, any>();
  for (const n of perfil.nodes) porId.set(n.id, n);
  const pasos: number[] = perfil.timeDeltas;
  perfil.samples.forEach((id: number, i: number) => {
    const f = porId.get(id).callFrame;
    if (f.functionName === "(idle)") return;
    const nombre = `${f.functionName || "(anónima)"} ${f.url ? `${f.url.split("/").pop()}:${f.lineNumber + 1}` : ""}`.trim();
    propio.set(nombre, (propio.get(nombre) ?? 0) + (pasos[i + 1] ?? 0) / 1000);
  });
  return [...propio]
    .sort((a, b) => b[1] - a[1])
    .slice(0, cuantas)
    .map(([n, t]) => `${ms(t)}  ${n}`);
}

const CATEGORIAS = [
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "blink",
  "cc",
  "gpu",
  "v8.execute",
  "disabled-by-default-devtools.timeline.frame",
];

// The events over 25 ms of each thread, longest first, nested ones included.
function eventosLargos(traza: { traceEvents: any[] }, nombre: string): void {
  const hilos = new Map<string, string>();
  const clave = (e: any) => `${e.pid}:${e.tid}`;
  for (const e of traza.traceEvents) if (e.ph === "M" && e.name === "thread_name") hilos.set(clave(e), e.args.name);
  const abiertos = new Map<string, any[]>();
  const largos: { hilo: string; nombre: string; dur: number; detalle: string }[] = [];
  const anotar = (e: any, dur: number) => {
    if (dur < 25_000) return;
    const datos = e.args?.data ?? e.args ?? {};
    const detalle = [datos.functionName, datos.url?.split("/").pop(), datos.type, datos.src].filter(Boolean).join(" ");
    largos.push({ hilo: hilos.get(clave(e)) ?? clave(e), nombre: e.name, dur: dur / 1000, detalle });
  };
  for (const e of traza.traceEvents) {
    if (e.ph === "X") anotar(e, e.dur ?? 0);
    else if (e.ph === "B") abiertos.set(clave(e), [...(abiertos.get(clave(e)) ?? []), e]);
    else if (e.ph === "E") {
      const b = abiertos.get(clave(e))?.pop();
      if (b) anotar(b, e.ts - b.ts);
    }
  }
  console.log(`traza de «${nombre}»: eventos de más de 25 ms`);
  for (const l of largos.sort((a, b) => b.dur - a.dur).slice(0, 30)) console.log(`  ${ms(l.dur)}  ${l.hilo.padEnd(22)} ${l.nombre} ${l.detalle}`);
}

async function unaCorrida(vuelta: number): Promise<void> {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina: Page = await contexto.newPage();
  await pagina.addInitScript(() => {
    localStorage.setItem(
      "quelmar.bosque.1",
      JSON.stringify({ filas: 30, columnas: 50, opciones: { minotauros: 0, espadas: 0, altares: 4 }, vistaHasta: 0 }),
    );
    // an independent display-frame callback records when each frame began
    const w = window as unknown as { intervalos: number[]; largos: unknown[]; midiendo: boolean };
    w.intervalos = [];
    w.largos = [];
    w.midiendo = false;
    let antes = 0;
    const latir = (t: number) => {
      if (w.midiendo && antes > 0) w.intervalos.push(t - antes);
      antes = t;
      requestAnimationFrame(latir);
    };
    requestAnimationFrame(latir);
    new PerformanceObserver((lista) => {
      if (!w.midiendo) return;
      for (const e of lista.getEntries() as any[]) {
        if (e.duration <= 50) continue;
        const fin = e.startTime + e.duration;
        w.largos.push({
          duracion: e.duration,
          estilo: e.styleAndLayoutStart ? fin - e.styleAndLayoutStart : 0,
          render: e.renderStart ? fin - e.renderStart : 0,
          guiones: e.scripts.map((s: any) => ({
            quien: s.invoker,
            funcion: `${s.sourceFunctionName}@${s.sourceCharPosition}`,
            duracion: s.duration,
          })),
        });
      }
    }).observe({ type: "long-animation-frame" });
    // the audio output made on the first gesture: its own cost, apart from the page's work
    const Original = (window as any).AudioContext;
    if (Original)
      (window as any).AudioContext = class extends Original {
        constructor(...a: unknown[]) {
          const t = performance.now();
          super(...a);
          (window as any).creacionAudio ??= performance.now() - t;
        }
      };
  });
  pagina.on("pageerror", (e) => console.log("error de la página:", e.message));
  const cdp: CDPSession = await contexto.newCDPSession(pagina);
  if (PERFIL) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  }
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  await pagina.waitForTimeout(1500);

  async function medir(nombre: string, accion: () => Promise<void>, espera = 1200): Promise<void> {
    await pagina.evaluate(() => {
      const w = window as any;
      w.intervalos = [];
      w.largos = [];
      w.midiendo = true;
    });
    if (PERFIL) await cdp.send("Profiler.start");
    const trazar = nombre === TRAZA;
    if (trazar) await navegador.startTracing(pagina, { categories: CATEGORIAS });
    await accion();
    await pagina.waitForTimeout(espera);
    if (trazar) eventosLargos(JSON.parse((await navegador.stopTracing()).toString()), nombre);
    const perfil = PERFIL ? masPesadas((await cdp.send("Profiler.stop")).profile, 8) : [];
    // the last entries are handed to the observer a moment later
    await pagina.waitForTimeout(100);
    const { intervalos, largos } = await pagina.evaluate(() => {
      const w = window as any;
      w.midiendo = false;
      return { intervalos: w.intervalos as number[], largos: w.largos as FotogramaLargo[] };
    });
    if (!corridas.has(nombre)) corridas.set(nombre, []);
    corridas.get(nombre)!.push({ intervalos, largos, perfil });
  }

  const clic = (selector: string) => () => pagina.click(selector);

  await medir(
    "caminar",
    async () => {
      await pagina.evaluate(() => {
        const { marco, partida } = (window as any).banco;
        const p = partida();
        p.previa = true;
        const ruta: number[] = p.ruta(p.pos, p.tablero.altares[2]) ?? [];
        p.previa = false;
        for (const id of ruta) p.vistos.add(id);
        marco().recorrido = ruta.slice(0, 40);
      });
    },
    3000,
  );
  for (let k = 1; k <= 3; k++) await medir(`flash ${k}`, () => pagina.keyboard.press("f"), 1500);
  const creacion: number | undefined = await pagina.evaluate(() => (window as any).creacionAudio);
  if (creacion !== undefined) audios.push(creacion);
  await medir("tablero nuevo", () => pagina.evaluate(() => (window as any).banco.reiniciar("nuevo")), 1500);
  await medir(
    "dado",
    async () => {
      await pagina.click("#azar");
      // a player reads the question before confirming it
      await pagina.waitForTimeout(LECTURA);
      const confirmar = await pagina.$("#confirmar:not([hidden]) .oro");
      if (confirmar) await confirmar.click();
    },
    1500,
  );
  // the countdown of the new board runs out first
  await pagina.waitForFunction(() => !(window as any).banco.partida().previa, null, { timeout: 20_000 });
  await medir("abrir opciones", clic("#elegir"), 1500);
  await medir("opciones abiertas", async () => {}, 2000);
  await medir("paisaje", clic('[data-tema="hades"]'), 1500);
  await medir("paisaje otra vez", clic('[data-tema="olimpo"]'), 1500);
  await medir("cielo", clic('[data-cielo="nubes"]'), 1500);
  await medir("cielo otra vez", clic('[data-cielo="estrellas"]'), 1500);
  await pagina.keyboard.press("Escape");
  await pagina.waitForTimeout(1500);

  if (vuelta === VECES) {
    // A game standing still: the page's main-thread work over 10 s.
    await cdp.send("Performance.enable");
    const metricas = async () => {
      const { metrics } = await cdp.send("Performance.getMetrics");
      const valor = (n: string) => metrics.find((m: { name: string }) => m.name === n)?.value ?? 0;
      return { tarea: valor("TaskDuration"), tiempo: valor("Timestamp") };
    };
    const a = await metricas();
    await pagina.waitForTimeout(10_000);
    const b = await metricas();
    console.log(`quieto 10 s: hilo principal ocupado ${((100 * (b.tarea - a.tarea)) / (b.tiempo - a.tiempo)).toFixed(1)} % (meta: casi nada)`);
  }
  await contexto.close();
}

function informe(): void {
  console.log(`\n${VECES} corridas; p99 de todos los fotogramas juntos, p100 la peor, mediana de las peores de cada corrida`);
  for (const [nombre, lista] of corridas) {
    const todos = lista.flatMap((c) => c.intervalos);
    const peores = lista.map((c) => Math.max(0, ...c.intervalos));
    const peor = Math.max(...peores);
    const mediana = cuantil(peores, 0.5);
    console.log(
      `${nombre.padEnd(18)} p99 ${ms(cuantil(todos, 0.99))}  p100 ${ms(peor)}  mediana p100 ${ms(mediana)}  [${peores.map((p) => p.toFixed(0)).join(" ")}]${mediana > LIMITE ? "  > 50 ms" : ""}`,
    );
    // what the worst long frame of the case did, as the page saw it (also for one bad run)
    const largo = lista.flatMap((c) => c.largos).sort((a, b) => b.duracion - a.duracion)[0];
    if (largo && peor > LIMITE) {
      const guion = largo.guiones.reduce((s, g) => s + g.duracion, 0);
      console.log(
        `    fotograma largo ${ms(largo.duracion).trim()}: guiones ${ms(guion).trim()}, estilo y disposición ${ms(largo.estilo).trim()}, render ${ms(largo.render).trim()}`,
      );
      for (const g of [...largo.guiones].sort((a, b) => b.duracion - a.duracion).slice(0, 3))
        console.log(`      ${ms(g.duracion)}  ${g.quien} ${g.funcion}`);
    } else if (peor > LIMITE) console.log("    ningún fotograma largo en el hilo principal: el tiempo se fue al componer o rasterizar");
    for (const linea of lista[lista.length - 1]!.perfil) console.log(`      ${linea}`);
  }
  if (audios.length) console.log(`en el flash 1, crear la salida de audio: ${audios.map((a) => ms(a).trim()).join(", ")}`);
}

try {
  for (let vuelta = 1; vuelta <= VECES; vuelta++) await unaCorrida(vuelta);
  informe();
  console.log(carga());
} finally {
  await banco.cerrar();
}
