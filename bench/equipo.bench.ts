// Cost of the room on the client: reading the room's binary messages in Node,
// and drawing three teammates with their labels on one map frame in chromium
// (classic board and the largest one), beside drawing the same three figures
// alone as the reference.
import { accionHeroe, leerBinario } from "../game/rooms/binario";
import { abrirNavegador, guionDePrueba, servirDocumento } from "../tests/navegador/apoyo";
import { cargaDelEquipo } from "./carga";

console.log(cargaDelEquipo());

// Node: hero states and minotaur positions read per second
{
  const heroe = Uint8Array.of(7, 0b1010110, 0x2c, 0x01, 0x40);
  const bestias = Uint8Array.of(7, 1, 0, 0, 10, 0, 20, 0, 30, 0, 40, 0, 50, 0, 60, 0);
  const vueltas = 2_000_000;
  let suma = 0;
  const t0 = performance.now();
  for (let i = 0; i < vueltas; i++) {
    const m = leerBinario(i & 1 ? heroe : bestias, 7, false);
    if (m && m.tipo === "heroe") suma += m.pos;
  }
  const t1 = performance.now();
  for (let i = 0; i < vueltas; i++) suma += accionHeroe(7, 0, i & 1023)[2];
  const t2 = performance.now();
  console.log(`mensajes binarios leídos: ${(((vueltas / (t1 - t0)) * 1000) / 1e6).toFixed(2)} M/s`);
  console.log(`acciones del héroe armadas: ${(((vueltas / (t2 - t1)) * 1000) / 1e6).toFixed(2)} M/s (control ${suma % 7})`);
}

const guion = await guionDePrueba(`
  import { Partida } from "./game/maze";
  import { viajero } from "./game/map";
  import { ponerPartida } from "./game/frame";
  import { conexion } from "./game/rooms/estado";
  import { leerJugadores } from "./game/rooms/lectura";
  import { dibujar } from "./game/rooms/dibujo";
  Object.assign(window, { Partida, viajero, ponerPartida, conexion, leerJugadores, dibujar });`);
const sitio = await servirDocumento(
  Buffer.from(`<!doctype html><html><body><canvas id="vida" width="1672" height="941"></canvas><script>${guion}</script></body></html>`),
);
const navegador = await abrirNavegador();
try {
  const pagina = await navegador.newPage();
  await pagina.goto(sitio.url);
  for (const tablero of [
    { nombre: "clásico 9 × 15", datos: {} },
    { nombre: "30 × 50", datos: { filas: 30, columnas: 50 } },
  ]) {
    const r = await pagina.evaluate((datos) => {
      const w = window as any;
      const partida = new w.Partida(datos);
      w.ponerPartida(partida);
      const salida = partida.tablero.salida;
      const vecino = partida.puntos.get(salida).vecinos[0];
      const crudos = [0, 1, 2, 3].map((id) => ({
        id,
        marca: id + 1,
        nombre: ["Yo", "Beto", "Ciro", "Dafne"][id],
        pos: id === 0 ? salida : vecino,
        conectado: true,
      }));
      w.conexion.sala = { codigo: "ABCD2345", token: "t", turno: 0, yo: 0, dueno: 0, zeus: null, proximo: 0, jugadores: w.leerJugadores(crudos, 0) };
      const g = (document.getElementById("vida") as HTMLCanvasElement).getContext("2d")!;
      const escala = Math.max(partida.tablero.s, 0.44);
      const propio = partida.puntos.get(salida);
      const otro = partida.puntos.get(vecino);
      const medir = (f: () => void) => {
        for (let i = 0; i < 30; i++) f();
        const tiempos: number[] = [];
        // the page's clock is coarse: time batches of 20 frames
        for (let i = 0; i < 100; i++) {
          const t = performance.now();
          for (let k = 0; k < 20; k++) f();
          tiempos.push((performance.now() - t) / 20);
        }
        tiempos.sort((a, b) => a - b);
        return { mediana: tiempos[50], p99: tiempos[98] };
      };
      const equipo = medir(() => w.dibujar(g, { x: propio.x, y: propio.y }, 1, false, escala));
      const figuras = medir(() => {
        for (let k = 0; k < 3; k++) w.viajero(g, { x: otro.x + 43 * k, y: otro.y }, 1, true, 1, false, false, "viajero", 0.9 * escala);
      });
      return { equipo, figuras };
    }, tablero.datos);
    const ms = (v: number) => `${v.toFixed(3)} ms`;
    console.log(
      `${tablero.nombre}: tres compañeros con etiquetas ${ms(r.equipo.mediana)} (lote más lento ${ms(r.equipo.p99)}); ` +
        `solo las tres figuras ${ms(r.figuras.mediana)} (lote más lento ${ms(r.figuras.p99)}); ` +
        `razón ${(r.equipo.mediana / Math.max(1e-6, r.figuras.mediana)).toFixed(2)}×`,
    );
  }
} finally {
  await navegador.close();
  await sitio.cerrar();
}
