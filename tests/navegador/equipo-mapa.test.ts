// The other heroes of a room and their name labels, drawn alone on a bare
// canvas from a room state set directly, read back pixel by pixel.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirNavegador, guionDePrueba, servirDocumento, type Sitio } from "./apoyo";

let navegador: Browser;
let sitio: Sitio;
let pagina: Page;

beforeAll(async () => {
  const guion = await guionDePrueba(`
    import { Partida } from "./game/maze";
    import { ponerPartida } from "./game/frame";
    import { conexion } from "./game/rooms/estado";
    import { leerJugadores } from "./game/rooms/lectura";
    import { dibujar } from "./game/rooms/dibujo";
    import { recibir } from "./game/rooms/recibir";
    Object.assign(window, { Partida, ponerPartida, conexion, leerJugadores, dibujar, recibir });`);
  const html = `<!doctype html><html><body style="margin:0;background:#333">
    <canvas id="vida" width="1672" height="941"></canvas><p id="aviso"></p><script>${guion}</script></body></html>`;
  sitio = await servirDocumento(Buffer.from(html));
  navegador = await abrirNavegador();
  pagina = await navegador.newPage({ viewport: { width: 1672, height: 941 } });
  await pagina.goto(sitio.url);
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

const colores = [
  [0xff, 0xdb, 0x85],
  [0x65, 0xec, 0xeb],
  [0xff, 0x9c, 0xba],
  [0xc3, 0xad, 0xff],
];

/** Draws a room where the own slot 0 stands at `propio` and others at their points; returns per-colour pixel boxes. */
function pintar(p: Page, otros: { id: number; pos: number; nombre: string; conectado?: boolean }[], zeusSoyYo = false) {
  return p.evaluate(
    ({ otros, zeusSoyYo, colores }) => {
      const w = window as any;
      const partida = new w.Partida({ version: 1, pos: 468, huellas: [[468, false]], encendidos: [468], caza: { bestias: [], espadas: [438] } });
      w.ponerPartida(partida);
      const crudos = [
        { id: 0, marca: 1, nombre: "Yo", pos: 468, conectado: true },
        ...otros.map((o) => ({ conectado: true, ...o, marca: 10 + o.id })),
      ];
      w.conexion.sala = {
        codigo: "ABCD2345",
        token: "t",
        turno: 0,
        yo: 0,
        dueno: 0,
        zeus: zeusSoyYo ? 0 : null,
        proximo: 0,
        jugadores: w.leerJugadores(crudos, performance.now()),
      };
      w.conexion.listo = true;
      const lienzo = document.getElementById("vida") as HTMLCanvasElement;
      const g = lienzo.getContext("2d")!;
      g.clearRect(0, 0, 1672, 941);
      const propio = partida.puntos.get(468);
      w.dibujar(g, { x: propio.x, y: propio.y }, 0, false, Math.max(partida.tablero.s, 0.44));
      const datos = g.getImageData(0, 0, 1672, 941).data;
      const cajas = colores.map(() => ({ x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity, n: 0 }));
      for (let i = 0; i < datos.length; i += 4) {
        if (datos[i + 3] < 250) continue;
        colores.forEach(([r, gg, b], k) => {
          if (Math.abs(datos[i] - r) + Math.abs(datos[i + 1] - gg) + Math.abs(datos[i + 2] - b) > 6) return;
          const x = (i / 4) % 1672;
          const y = Math.floor(i / 4 / 1672);
          const c = cajas[k];
          c.x0 = Math.min(c.x0, x);
          c.y0 = Math.min(c.y0, y);
          c.x1 = Math.max(c.x1, x);
          c.y1 = Math.max(c.y1, y);
          c.n++;
        });
      }
      return { cajas };
    },
    { otros, zeusSoyYo, colores },
  );
}

test("three heroes on one point next to the own hero: every label in its own place, each in his colour", async () => {
  // 469 is the point just east of the own hero's 468; all three stand on it
  const { cajas } = await pintar(pagina, [
    { id: 1, pos: 469, nombre: "Beto" },
    { id: 2, pos: 469, nombre: "Ciro" },
    { id: 3, pos: 469, nombre: "Dafne" },
  ]);
  for (const c of cajas) expect(c.n).toBeGreaterThan(30);
  await pagina.screenshot({ path: "build/equipo-mapa.png", clip: { x: 150, y: 540, width: 300, height: 220 } });
  // the three labels of the shared point stack: each colour's topmost pixel
  // (its label's outline) sits in a row of its own
  const alturas = cajas.slice(1).map((c) => c.y0);
  expect(new Set(alturas).size).toBe(3);
  // and all of them above the figures, whose ground rings end at the same row
  for (const c of cajas) expect(c.y1 - c.y0).toBeGreaterThan(60);
});

test("Zeus sees no own label and the others are still drawn", async () => {
  const { cajas } = await pintar(pagina, [{ id: 1, pos: 469, nombre: "Beto" }], true);
  expect(cajas[0].n).toBe(0);
  expect(cajas[1].n).toBeGreaterThan(30);
});

test("a disconnected or fallen teammate is not drawn; outside a room nothing is", async () => {
  const { cajas } = await pintar(pagina, [
    { id: 1, pos: 469, nombre: "Beto", conectado: false },
    { id: 2, pos: 470, nombre: "Ciro", muerto: true } as never,
  ]);
  expect([cajas[1].n, cajas[2].n]).toEqual([0, 0]);
  const nada = await pagina.evaluate(() => {
    const w = window as any;
    w.conexion.sala = null;
    const g = (document.getElementById("vida") as HTMLCanvasElement).getContext("2d")!;
    g.clearRect(0, 0, 1672, 941);
    w.dibujar(g, { x: 100, y: 100 }, 0, false, 1);
    return g.getImageData(0, 0, 1672, 941).data.some((v, i) => i % 4 === 3 && v > 0);
  });
  expect(nada).toBe(false);
});

test("another hero's steps: facing from the horizontal move, 80 ms fast and 165 ms normal, vertical keeps the facing; bad messages change nothing", async () => {
  const r = await pagina.evaluate(() => {
    const w = window as any;
    const partida = new w.Partida({ version: 1, pos: 468, huellas: [[468, false]], encendidos: [468] });
    w.ponerPartida(partida);
    const crudos = [
      { id: 0, marca: 1, nombre: "Yo", pos: 468, conectado: true },
      { id: 1, marca: 2, nombre: "Beto", pos: 469, conectado: true },
    ];
    w.conexion.sala = { codigo: "ABCD2345", token: "t", turno: 9, yo: 0, dueno: 0, zeus: null, proximo: 0, jugadores: w.leerJugadores(crudos, 0) };
    const beto = () => w.conexion.sala.jugadores[1];
    const enviar = (bytes: number[]) => w.recibir(Uint8Array.from(bytes).buffer);
    const foto = () => ({ pos: beto().pos, giro: beto().giro, desde: beto().desde, duracion: beto().duracion, luz: beto().luz });
    const pasos: unknown[] = [];
    enviar([9, 1 | 4, 470 & 255, 470 >> 8]); // east, lantern on, normal
    pasos.push(foto());
    enviar([9, 1 | 4, 492 & 255, 492 >> 8]); // far east
    enviar([9, 1 | 4, 439 & 255, 439 >> 8]); // back west, above 470
    enviar([9, 1, 470 & 255, 470 >> 8, 1 << 6]); // south, lantern off, fast
    pasos.push(foto());
    enviar([8, 1 | 4, 469 & 255, 469 >> 8]); // another round
    enviar([9, 1, 60000 & 255, 60000 >> 8]); // not a point
    enviar([9, 0, 469 & 255, 469 >> 8]); // about myself
    enviar([9, 2, 469 & 255, 469 >> 8]); // an empty slot
    pasos.push(foto());
    return { pasos, yo: w.conexion.sala.jugadores[0].pos, animaHasta: w.conexion.animaHasta > performance.now() };
  });
  expect(r.pasos).toEqual([
    { pos: 470, giro: 1, desde: 469, duracion: 165, luz: true },
    { pos: 470, giro: -1, desde: 439, duracion: 80, luz: false },
    { pos: 470, giro: -1, desde: 439, duracion: 80, luz: false },
  ]);
  expect(r.yo).toBe(468);
  expect(r.animaHasta).toBe(true);
});
