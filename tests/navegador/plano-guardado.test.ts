// The flash's wall plan is drawn once per game and copied afterwards: the
// copy must follow the board, the layout size and the altars, never a
// picture left from before.
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirPaginaDeFondo, type PaginaDeFondo } from "./fondo-pagina";

let bare: PaginaDeFondo;

beforeAll(async () => {
  bare = await abrirPaginaDeFondo();
});

afterAll(async () => {
  await bare?.cerrar();
});

test("the kept plan follows the board, the small layout and the conquered altars", async () => {
  const r = await bare.pagina.evaluate(() => {
    const w = window as any;
    const c = document.getElementById("planoFlash") as HTMLCanvasElement;
    const dibujar = (p: unknown, mini: boolean) => {
      w.mapa.dibujarPlano(c, p, mini);
      return w.huella(c);
    };
    const a = new w.laberinto.Partida({ filas: 30, columnas: 50, semilla: 7 });
    const b = new w.laberinto.Partida({ filas: 30, columnas: 50, semilla: 8 });
    const primera = dibujar(a, false);
    const otra = dibujar(b, false);
    const deNuevo = dibujar(a, false);
    const chica = dibujar(a, true);
    a.encendidos.add(a.tablero.altares[1]);
    const conquistado = dibujar(a, false);
    // a fresh game of the same board: what it shows must match the first drawing exactly
    const igual = new w.laberinto.Partida({ filas: 30, columnas: 50, semilla: 7 });
    const repetida = dibujar(igual, false);
    // prepared ahead of time, the drawing is the same
    w.mapa.prepararPlano(c, b, false);
    const preparada = dibujar(b, false);
    return { primera, otra, deNuevo, chica, conquistado, repetida, preparada };
  });
  expect(r.otra).not.toBe(r.primera);
  expect(r.deNuevo).toBe(r.primera);
  expect(r.chica).not.toBe(r.primera);
  expect(r.conquistado).not.toBe(r.primera);
  expect(r.repetida).toBe(r.primera);
  expect(r.preparada).toBe(r.otra);
});

test("drawn ahead in idle slices, the plan equals the plan drawn at once, also when another board cuts the slices short", async () => {
  const r = await bare.pagina.evaluate(async () => {
    const w = window as any;
    const c = document.getElementById("planoFlash") as HTMLCanvasElement;
    const partida = (semilla: number) => new w.laberinto.Partida({ filas: 30, columnas: 50, semilla });
    const dibujar = (p: unknown) => {
      w.mapa.dibujarPlano(c, p, false);
      return w.huella(c);
    };
    const aLaVez = { a: dibujar(partida(11)), b: dibujar(partida(12)) };
    // a few slices of one board, then another board before it is done
    const a = partida(11);
    w.mapa.prepararPlano(c, a, false);
    await new Promise((listo) => requestIdleCallback(() => requestIdleCallback(listo)));
    const b = partida(12);
    w.mapa.prepararPlano(c, b, false);
    await new Promise((listo) => setTimeout(listo, 50));
    const cortada = dibujar(b);
    // left alone until every slice has run
    const otra = partida(11);
    w.mapa.prepararPlano(c, otra, false);
    await new Promise((listo) => setTimeout(listo, 1500));
    const enReposo = dibujar(otra);
    return { aLaVez, cortada, enReposo };
  });
  expect(r.cortada).toBe(r.aLaVez.b);
  expect(r.enReposo).toBe(r.aLaVez.a);
});
