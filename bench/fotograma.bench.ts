// Cost of a working map frame in chromium (software rendering): the frame
// loop's `fotograma`, with the scene's `mostrar` inside it, while the hero
// walks a long route, on the classic board and on the largest board (with
// and without a hunt of six minotaurs); and the cost of one fog update after
// a step onto new ground.
import { abrirBanco, cuantil } from "./apoyo";

// The real document with its script replaced by one that also hands the
// frame's state to the page, so the walk can be set up from outside.
const banco = await abrirBanco(
  "fotograma",
  `
  import { iniciar, marco, partida, escena } from "./game/frame";
  Object.assign(window, { banco: { marco, partida, escena } });
  void iniciar();`,
);
const { sitio, navegador } = banco;

const ms = (v: number) => `${v.toFixed(2)} ms`;

try {
  const sinCaza = { minotauros: 0, espadas: 0, altares: 4 };
  const medianas = new Map<string, number>();
  for (const tablero of [
    { nombre: "clásico 9 × 15", datos: {}, destino: 120, caza: false },
    { nombre: "30 × 50 sin caza", datos: { filas: 30, columnas: 50, opciones: sinCaza }, destino: -1, caza: false },
    // six minotaurs on the route ahead, hunting on their own clock; the hero carries
    // enough shields that no meeting ends the walk
    {
      nombre: "30 × 50 con 6 minotauros",
      datos: { filas: 30, columnas: 50, opciones: { minotauros: 6, espadas: 8, altares: 4 } },
      destino: -1,
      caza: true,
    },
  ]) {
    const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
    const pagina = await contexto.newPage();
    await pagina.addInitScript((datos) => {
      localStorage.setItem("quelmar.bosque.1", JSON.stringify({ ...datos, vistaHasta: 0 }));
      // The canvas records drawing and rasterises it later; reading one
      // pixel back makes it pay for the frame's drawing inside the timing.
      const pintar = (...ids: string[]) => {
        for (const id of ids) (document.getElementById(id) as HTMLCanvasElement).getContext("2d")!.getImageData(0, 0, 1, 1);
      };
      // every display-frame callback of the page is the frame loop
      const w = window as unknown as { tiempos: number[]; midiendo: boolean; pintar: typeof pintar };
      w.pintar = pintar;
      w.tiempos = [];
      w.midiendo = false;
      const pedir = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (llamada) =>
        pedir((t) => {
          const antes = performance.now();
          llamada(t);
          if (!w.midiendo) return;
          pintar("terreno", "vida");
          w.tiempos.push(performance.now() - antes);
        });
    }, tablero.datos);
    await pagina.goto(sitio.url);
    await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
    // let the start ring close
    await pagina.waitForTimeout(1200);
    const r = await pagina.evaluate(
      async ({ destino, conCaza }) => {
        const w = window as any;
        const { marco, partida, escena } = w.banco;
        const p = partida();
        const e = escena();
        // the farthest altar, or the given one; the route is found as if all were seen
        const meta = destino >= 0 ? destino : p.tablero.altares[2];
        p.previa = true;
        const ruta: number[] = p.ruta(p.pos, meta) ?? [];
        p.previa = false;
        // seen, so that the automatic steps may take it, but still under fog
        for (const id of ruta) p.vistos.add(id);
        if (conCaza && p.caza) {
          const c = p.caza;
          const tramo = Math.max(1, Math.floor(ruta.length / 7));
          c.bestias = [1, 2, 3, 4, 5, 6].map((k) => ruta[Math.min(ruta.length - 1, k * tramo)]);
          c.iniciada = true;
          c.resta = 300;
          c.armado = 10_000;
        }
        const mostrar = e.mostrar.bind(e);
        const dibujos: number[] = [];
        e.mostrar = (...args: unknown[]) => {
          const antes = performance.now();
          mostrar(...args);
          w.pintar("vida");
          dibujos.push(performance.now() - antes);
        };
        w.midiendo = true;
        marco().recorrido = ruta;
        const inicio = performance.now();
        await new Promise<void>((listo) => {
          const mirar = () => {
            const m = marco();
            if ((m.recorrido.length === 0 && m.paso === null) || performance.now() - inicio > 12_000) listo();
            else setTimeout(mirar, 50);
          };
          mirar();
        });
        w.midiendo = false;
        e.mostrar = mostrar;
        // one fog update per step onto ground never marked before
        const nuevos = [...p.puntos.keys()].filter((id: number) => !p.huellas.has(id));
        const actualizaciones: number[] = [];
        for (let k = 0; k < 120 && k < nuevos.length; k++) {
          p.alumbrar(nuevos[Math.floor((k * nuevos.length) / 120)], false);
          const antes = performance.now();
          e.actualizar(p);
          w.pintar("terreno");
          actualizaciones.push(performance.now() - antes);
        }
        return { pasos: ruta.length, llegada: p.pos === meta, fotogramas: w.tiempos as number[], dibujos, actualizaciones };
      },
      { destino: tablero.destino, conCaza: tablero.caza },
    );
    console.log(`${tablero.nombre}: ${r.pasos} pasos${r.llegada ? "" : " (recorrido cortado)"}, ${r.fotogramas.length} fotogramas`);
    console.log(`  fotograma: mediana ${ms(cuantil(r.fotogramas, 0.5))}, p95 ${ms(cuantil(r.fotogramas, 0.95))}`);
    medianas.set(tablero.nombre, cuantil(r.fotogramas, 0.5));
    const referencia = medianas.get("30 × 50 sin caza");
    if (tablero.caza && referencia !== undefined)
      console.log(`  caza: +${ms(cuantil(r.fotogramas, 0.5) - referencia)} de mediana frente al mismo tablero sin caza (meta: 0.5 ms)`);
    console.log(`  mostrar:   mediana ${ms(cuantil(r.dibujos, 0.5))}, p95 ${ms(cuantil(r.dibujos, 0.95))}`);
    console.log(`  actualizar (huella nueva): mediana ${ms(cuantil(r.actualizaciones, 0.5))}, p95 ${ms(cuantil(r.actualizaciones, 0.95))}`);
    await contexto.close();
  }
} finally {
  await banco.cerrar();
}
