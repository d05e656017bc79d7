// The temple as the scene builds it: the pieces follow the conquered altars,
// one build after another, on a clock the test moves by hand.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { partidaGuardada } from "./arranque.comun";
import { abrirPaginaDeFondo, type PaginaDeFondo } from "./fondo-pagina";

let normal: PaginaDeFondo;
let quieto: PaginaDeFondo;

async function preparar(pagina: Page): Promise<void> {
  await pagina.evaluate(() => {
    const w = window as any;
    w.reloj = 1000;
    Object.defineProperty(performance, "now", { value: () => w.reloj, configurable: true });
    w.nueva = (datos?: unknown) => {
      const p = new w.laberinto.Partida(datos);
      const e = new w.mapa.Escena(
        w.mapa.fondoPartida(p, w.imagenesReales()),
        document.getElementById("terreno"),
        document.getElementById("vida"),
        "nubes",
      );
      e.fondo = w.mapa.fondoPartida(p, w.imagenesReales());
      e.limpiar(p);
      e.actualizar(p);
      w.p = p;
      w.e = e;
      return p;
    };
    w.cuadro = () => {
      const heroe = w.p.puntos.get(w.p.pos);
      w.e.mostrar({ partida: w.p, heroe: { x: heroe.x, y: heroe.y }, segundos: 0, signo: 1, anda: false, camino: [], mini: false });
      return [w.e.templo.piezas, w.e.templo.objetivo];
    };
    // the temple's square on the live layer
    w.templo = () => w.huella(document.getElementById("vida"), 700, 330, 272, 250);
  });
}

beforeAll(async () => {
  [normal, quieto] = await Promise.all([abrirPaginaDeFondo(), abrirPaginaDeFondo({ reducedMotion: "reduce" })]);
  await Promise.all([preparar(normal.pagina), preparar(quieto.pagina)]);
});

afterAll(async () => {
  await Promise.all([normal?.cerrar(), quieto?.cerrar()]);
});

describe("building the temple", () => {
  // Pieces standing once each build has ended, after each altar beyond the start.
  const casos = [
    { altares: 1, piezas: [9] },
    { altares: 2, piezas: [9] },
    { altares: 4, piezas: [1, 7, 9] },
    { altares: 5, piezas: [1, 5, 7, 9] },
    { altares: 10, piezas: [1, 2, 3, 4, 5, 6, 7, 8, 9] },
  ];
  test.each(casos)("$altares altars on the classic board", async ({ altares, piezas }) => {
    const r = await normal.pagina.evaluate((altares) => {
      const w = window as any;
      const p = w.nueva({ opciones: { altares } });
      const vistas = [];
      const inicio = w.cuadro();
      for (const id of p.tablero.altares) {
        if (p.encendidos.has(id)) continue;
        p.encendidos.add(id);
        w.cuadro();
        w.reloj += 5000;
        vistas.push(w.cuadro());
      }
      return { inicio, vistas };
    }, altares);
    expect(r.inicio).toEqual([0, 0]);
    expect(r.vistas).toEqual(piezas.map((n) => [n, n]));
  });

  test("one build at a time: its length grows with its pieces, and an altar lit meanwhile waits for it", async () => {
    const r = await normal.pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      w.reloj = 10_000;
      p.encendidos.add(96);
      const pasos = [w.cuadro()];
      w.reloj = 10_000 + 894;
      p.encendidos.add(120);
      pasos.push(w.cuadro());
      w.reloj = 10_000 + 895;
      pasos.push(w.cuadro());
      // the waiting altar starts the next build: 750 + 145 · 6 ms
      w.reloj = 20_000;
      pasos.push(w.cuadro());
      w.reloj = 20_000 + 1619;
      pasos.push(w.cuadro());
      w.reloj = 20_000 + 1620;
      pasos.push(w.cuadro());
      return pasos;
    });
    expect(r).toEqual([
      [0, 1],
      [0, 1],
      [1, 1],
      [1, 7],
      [1, 7],
      [7, 7],
    ]);
  });

  test("the rising pieces are drawn between the standing ones and the finished ones", async () => {
    const r = await normal.pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      w.cuadro();
      const vacio = w.templo();
      w.reloj = 10_000;
      p.encendidos.add(96);
      w.cuadro();
      w.reloj += 400;
      w.cuadro();
      const medio = w.templo();
      w.reloj += 1000;
      w.cuadro();
      return { vacio, medio, hecho: w.templo() };
    });
    expect(new Set([r.vacio, r.medio, r.hecho]).size).toBe(3);
  });

  test("under reduced motion a build ends in the frame it starts", async () => {
    const r = await quieto.pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      p.encendidos.add(96);
      const uno = w.cuadro();
      p.encendidos.add(120);
      p.encendidos.add(492);
      return [uno, w.cuadro()];
    });
    expect(r).toEqual([
      [1, 1],
      [9, 9],
    ]);
  });
});

test("a restored game shows its temple already built, as a game that built it", async () => {
  const guardada = JSON.parse(partidaGuardada({ encendidos: [468, 96, 120] }));
  const r = await normal.pagina.evaluate((registro) => {
    const w = window as any;
    w.nueva(registro);
    const nada = [w.e.templo.piezas, w.e.templo.objetivo];
    const primero = w.cuadro();
    const restaurado = w.templo();
    // the same pieces reached by building
    const p = w.nueva();
    w.cuadro();
    p.encendidos.add(96);
    p.encendidos.add(120);
    for (let k = 0; k < 3; k++) {
      w.cuadro();
      w.reloj += 5000;
    }
    const final = w.cuadro();
    return { nada, primero, restaurado, construido: w.templo(), final };
  }, guardada);
  expect(r.nada).toEqual([7, 7]);
  expect(r.primero).toEqual([7, 7]);
  expect(r.final).toEqual([7, 7]);
  expect(r.restaurado).toBe(r.construido);
});

test("the temple's cut-outs come from the Olympus landscape at the temple's place, each inside its own outline", async () => {
  const r = await normal.pagina.evaluate(() => {
    const w = window as any;
    const olimpo = w.ruido(5);
    const m = w.mapa.maqueta(olimpo);
    const color = (c: HTMLCanvasElement, x: number, y: number) => Array.from(w.pixeles(c, x, y, 1, 1));
    const deOlimpo = (x: number, y: number) => color(olimpo, 726 + x, 351 + y);
    return {
      // each column's shaft at its centre, and the gap beside it left empty
      columnas: m.columnas.map((c: HTMLCanvasElement, k: number) => {
        const x = [25, 196, 48, 173, 78, 143][k];
        return { centro: color(c, x, 130), propio: deOlimpo(x, 130), fuera: color(c, x + 12, 130)[3] };
      }),
      dintel: [color(m.dintel, 110, 88), deOlimpo(110, 88), color(m.dintel, 110, 100)[3]],
      tejado: [color(m.tejado, 110, 40), deOlimpo(110, 40), color(m.tejado, 110, 90)[3]],
      fondo: [color(m.fondo, 60, 130), deOlimpo(60, 130)],
      cristal: [color(m.cristal, 110, 145), deOlimpo(110, 145), color(m.cristal, 140, 145)[3]],
      // the platform: painted tiles above, the stairs cut out below
      suelo: { losa: color(m.suelo, 110, 150), escalera: color(m.suelo, 110, 186), propio: deOlimpo(110, 186) },
    };
  });
  for (const c of r.columnas) {
    expect(c.centro).toEqual(c.propio);
    expect(c.fuera).toBe(0);
  }
  for (const [dentro, propio, fuera] of [r.dintel, r.tejado, r.cristal]) {
    expect(dentro).toEqual(propio);
    expect(fuera).toBe(0);
  }
  expect(r.fondo[0]).toEqual(r.fondo[1]);
  expect(r.suelo.escalera).toEqual(r.suelo.propio);
  expect(r.suelo.losa[3]).toBe(255);
  // a warm tile between the gradient's first and last stops, not landscape noise
  expect(r.suelo.losa[0] as number).toBeGreaterThan(r.suelo.losa[2] as number);
});
