// The worst frames on the largest board (30 × 50) in chromium (software
// rendering): the time between consecutive display frames, p99 and p100,
// while the hero walks, on a flash, a new board, the dice, a change of
// landscape and of sky, and with the options dialog open. Goal: no frame
// over 50 ms. Then the page's own CPU time over 10 s of a game standing still.
import { abrirBanco, cuantil } from "./apoyo";

// The real document with its script replaced by one that also hands the
// frame's state to the page, so the cases can be set up from outside.
const banco = await abrirBanco(
  "tirones",
  `
  import { iniciar, marco, partida, escena, reiniciar } from "./game/frame";
  Object.assign(window, { banco: { marco, partida, escena, reiniciar } });
  void iniciar();`,
);
const { sitio, navegador } = banco;

const ms = (v: number) => `${v.toFixed(1)} ms`.padStart(9);

try {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  await pagina.addInitScript(() => {
    localStorage.setItem(
      "quelmar.bosque.1",
      JSON.stringify({ filas: 30, columnas: 50, opciones: { minotauros: 0, espadas: 0, altares: 4 }, vistaHasta: 0 }),
    );
    // an independent display-frame callback records when each frame began
    const w = window as unknown as { intervalos: number[]; midiendo: boolean };
    w.intervalos = [];
    w.midiendo = false;
    let antes = 0;
    const latir = (t: number) => {
      if (w.midiendo && antes > 0) w.intervalos.push(t - antes);
      antes = t;
      requestAnimationFrame(latir);
    };
    requestAnimationFrame(latir);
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
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  await pagina.waitForTimeout(1500);

  async function medir(nombre: string, accion: () => Promise<void>, espera = 1200): Promise<void> {
    await pagina.evaluate(() => {
      const w = window as any;
      w.intervalos = [];
      w.midiendo = true;
    });
    await accion();
    await pagina.waitForTimeout(espera);
    const intervalos: number[] = await pagina.evaluate(() => {
      const w = window as any;
      w.midiendo = false;
      return w.intervalos;
    });
    const peor = Math.max(0, ...intervalos);
    console.log(
      `${nombre.padEnd(22)} p99 ${ms(cuantil(intervalos, 0.99))}  p100 ${ms(peor)}  (${intervalos.length} fotogramas)${peor > 50 ? "  > 50 ms" : ""}`,
    );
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
  console.log(`  (en el flash 1, crear la salida de audio: ${creacion === undefined ? "no hubo" : ms(creacion).trim()})`);
  await medir("tablero nuevo", () => pagina.evaluate(() => (window as any).banco.reiniciar("nuevo")), 1500);
  await medir(
    "dado",
    async () => {
      await pagina.click("#azar");
      const confirmar = await pagina.$("#confirmar:not([hidden]) .oro");
      if (confirmar) await confirmar.click();
    },
    1500,
  );
  // the countdown of the new board runs out first
  await pagina.waitForFunction(() => !(window as any).banco.partida().previa, null, { timeout: 20_000 });
  await pagina.click("#elegir");
  await pagina.waitForTimeout(500);
  await medir("opciones abiertas", async () => {}, 2000);
  await medir("paisaje", clic('[data-tema="hades"]'), 1500);
  await medir("paisaje otra vez", clic('[data-tema="olimpo"]'), 1500);
  await medir("cielo", clic('[data-cielo="nubes"]'), 1500);
  await medir("cielo otra vez", clic('[data-cielo="estrellas"]'), 1500);
  await pagina.keyboard.press("Escape");
  await pagina.waitForTimeout(1500);

  // A game standing still: the page's main-thread work over 10 s.
  const cdp = await contexto.newCDPSession(pagina);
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
  await contexto.close();
} finally {
  await banco.cerrar();
}
