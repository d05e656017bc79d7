// Cost of drawing the map effects in chromium (software rendering), next to
// the scene's own frame as the reference: every kind alone at its busiest
// moment, and all six live at once, on the classic board.
process.env.VARNOTH_DOCUMENTO ??= "build/documento/index.html";
const { abrirJuegoConModulos } = await import("../tests/navegador/juego-con-modulos");

export {};

const juego = await abrirJuegoConModulos();
try {
  const pagina = juego.pagina;
  await pagina.waitForSelector("#cuenta", { state: "hidden", timeout: 20_000 });
  const filas: { nombre: string; mediana: number; p95: number }[] = await pagina.evaluate(() => {
    const w = window as any;
    const efectos = w.mapa.efectos;
    const p = w.marco.partida();
    const e = w.marco.escena();
    const g: CanvasRenderingContext2D = e.v;
    const s = p.tablero.s;
    const heroe = p.puntos.get(p.pos);
    const cuantil = (v: number[], q: number) => [...v].sort((a, b) => a - b)[Math.floor(q * (v.length - 1))]!;
    const conReloj = (t: number, accion: () => void) => {
      const real = performance.now;
      Object.defineProperty(performance, "now", { value: () => t, configurable: true });
      accion();
      Object.defineProperty(performance, "now", { value: real, configurable: true });
    };
    const veces = 120;
    const medir = (nombre: string, dibujar: () => void) => {
      const t: number[] = [];
      for (let i = 0; i < veces; i++) {
        const a = performance.now();
        dibujar();
        g.getImageData(heroe.x, heroe.y, 1, 1);
        t.push(performance.now() - a);
      }
      return { nombre, mediana: cuantil(t, 0.5), p95: cuantil(t, 0.95) };
    };
    const casos: [string, () => void, number][] = [
      ["altar burst", () => efectos.brillo("altar", p.pos, document.createElement("div")), 300],
      ["shield picked up", () => efectos.brillo("ganar", p.pos, document.createElement("div")), 250],
      ["shield spent", () => efectos.brillo("perder", p.pos, document.createElement("div")), 220],
      ["bolt", () => efectos.lanzar("rayo", p.pos), 60],
      ["skull crumbling", () => efectos.lanzar("minotauro", p.pos, true), 900],
      ["bolt and skull", () => efectos.lanzar("rayo", p.pos, true), 300],
    ];
    const filas = [
      medir("scene frame (reference)", () =>
        e.mostrar({ partida: p, heroe: { x: heroe.x, y: heroe.y }, segundos: 1, signo: 1, anda: false, camino: [], mini: false }),
      ),
    ];
    const inicio = 1e6;
    for (const [nombre, lanzar, pico] of casos) {
      efectos.limpiar();
      conReloj(inicio, lanzar);
      filas.push(medir(nombre, () => efectos.dibujar(g, inicio + pico, s)));
    }
    efectos.limpiar();
    for (const [, lanzar] of casos) conReloj(inicio, lanzar);
    filas.push(medir("all six at once", () => efectos.dibujar(g, inicio + 250, s)));
    efectos.limpiar();
    return filas;
  });
  const referencia = filas[0]!.mediana;
  console.log("map effects, chromium software rendering, classic board, 120 draws each:");
  for (const f of filas) {
    console.log(
      `  ${f.nombre.padEnd(24)} median ${f.mediana.toFixed(2).padStart(6)} ms  p95 ${f.p95.toFixed(2).padStart(6)} ms  ×${(f.mediana / referencia).toFixed(2)} of a scene frame`,
    );
  }
} finally {
  await juego.cerrar();
}
