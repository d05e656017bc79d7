// The duel in chromium (software rendering) at 1240 × 698: the 2D arena
// painter's frame (picture and overlay) over a scripted fight, and the duel
// controller's cost per step against the bare simulation step in the same run.
import { abrirBanco, cuantil } from "./apoyo";

const banco = await abrirBanco(
  "duelo",
  `
  import { iniciar, Control } from "./game/frame";
  import { Cnosos } from "./game/rules";
  import { Ruinas } from "./game/ruinas";
  Object.assign(window, { banco: { Control, Cnosos, Ruinas } });
  void iniciar();`,
);
const { sitio, navegador } = banco;

const ms = (v: number) => `${v.toFixed(2)} ms`;

try {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
  const pagina = await contexto.newPage();
  await pagina.addInitScript(() => localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 })));
  // this measures the 2D painter: no WebGL 2, as on the machines that need it
  await pagina.addInitScript(() => {
    const propio = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, tipo: string, ...resto: unknown[]) {
      return tipo === "webgl2" ? null : (propio as (...a: unknown[]) => unknown).call(this, tipo, ...resto);
    } as typeof propio;
  });
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  const r = await pagina.evaluate(() => {
    const { Control, Cnosos, Ruinas } = (window as any).banco;
    const dlg = document.getElementById("encuentro") as HTMLDialogElement;
    dlg.showModal();
    const escenario = document.getElementById("escenario")!;
    // the same scripted fighter for every measure: walk in, cut, guard, roll
    const guion = (t: number) => (t % 50 < 14 ? 2 : t % 7 === 0 ? 16 : t % 23 === 0 ? 64 : t % 61 === 0 ? 128 : 0);

    // painter: one frame every 3 steps of a fight
    const arena = Ruinas.crear(escenario, "griego");
    const lienzo = escenario.querySelector("canvas") as HTMLCanvasElement;
    const capa = escenario.querySelectorAll("canvas")[1] as HTMLCanvasElement;
    const d = Cnosos.nueva(7);
    arena.dibujar(d, 0, false);
    d.modo = "lucha";
    const cuadros: number[] = [];
    let tiempo = 0;
    for (let k = 0; k < 400; k++) {
      for (let s = 0; s < 3 && d.modo === "lucha"; s++) Cnosos.paso(d, guion(d.t));
      tiempo += 0.05;
      const antes = performance.now();
      arena.dibujar(d, tiempo, false);
      // reading a pixel back makes the canvases rasterise inside the timing
      lienzo.getContext("2d")!.getImageData(0, 0, 1, 1);
      capa.getContext("2d")!.getImageData(0, 0, 1, 1);
      cuadros.push(performance.now() - antes);
      if (d.modo !== "lucha") break;
    }
    arena.destruir();

    // the bare simulation step
    const pasos = 60_000;
    const solo = Cnosos.nueva(9);
    solo.modo = "lucha";
    let inicio = performance.now();
    let hechos = 0;
    while (hechos < pasos) {
      if (solo.modo !== "lucha") {
        Object.assign(solo, Cnosos.nueva(9 + hechos));
        solo.modo = "lucha";
      }
      Cnosos.paso(solo, guion(solo.t));
      hechos++;
    }
    const bare = (performance.now() - inicio) / hechos;

    // the controller: three steps a call (50 ms frames) with recording and the panel
    const caza = { duelo: Cnosos.nueva(9), numero: 1 };
    caza.duelo.modo = "lucha";
    Control.mostrar(caza.duelo, true, "Banco", true);
    let llamadas = 0;
    hechos = 0;
    inicio = performance.now();
    while (hechos < pasos) {
      if (caza.duelo.modo !== "lucha") {
        caza.duelo = Cnosos.nueva(9 + hechos);
        caza.duelo.modo = "lucha";
        Control.mostrar(caza.duelo, true, "Banco", true);
      }
      const t0 = caza.duelo.t;
      Control.avanzar(caza, 50, true);
      hechos += caza.duelo.t - t0;
      llamadas++;
    }
    const control = (performance.now() - inicio) / hechos;
    return { cuadros, bare, control, llamadas, triangulos: 0 };
  });
  console.log(
    `pintor 2D 1240 × 698: ${r.cuadros.length} fotogramas, mediana ${ms(cuantil(r.cuadros, 0.5))}, p95 ${ms(cuantil(r.cuadros, 0.95))}, máximo ${ms(Math.max(...r.cuadros))} (meta: mediana < 8 ms)`,
  );
  console.log(`paso de la simulación sola: ${(r.bare * 1000).toFixed(2)} µs`);
  console.log(
    `paso con el controlador (grabación y panel, 3 pasos por llamada): ${(r.control * 1000).toFixed(2)} µs, ${(r.control / r.bare).toFixed(2)} × la simulación sola`,
  );
  await contexto.close();
} finally {
  await banco.cerrar();
}
