// What is made ahead while a dialog is open: a restart's new game and
// background while its confirmation is read, the other landscapes'
// backgrounds while the options show. What a click then puts in place must be
// what a build at that moment would give, and nothing made for another
// restart or another game may be used.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuegoConModulos, type JuegoConModulos } from "./juego-con-modulos";

let juego: JuegoConModulos;
let p: Page;

beforeAll(async () => {
  juego = await abrirJuegoConModulos({}, async (pagina) => {
    await pagina.addInitScript(() => {
      localStorage.setItem("quelmar.bosque.1", JSON.stringify({ filas: 12, columnas: 20, opciones: { minotauros: 0, espadas: 0, altares: 4 } }));
      // every fresh 32-bit value drawn, in order
      const w = window as any;
      w.sorteos = [];
      const original = crypto.getRandomValues.bind(crypto);
      crypto.getRandomValues = ((a: any) => {
        const r = original(a);
        if (a instanceof Uint32Array && a.length === 1) w.sorteos.push(a[0]);
        return r;
      }) as typeof crypto.getRandomValues;
    });
  });
  p = juego.pagina;
}, 60_000);

afterAll(async () => {
  await juego?.cerrar();
});

// The running game against one built now from its own inputs: the board, the
// points, the flames and every pixel of the background.
const comparar = () =>
  p.evaluate(() => {
    const { marco, mapa } = window as any;
    const hecha = marco.partida();
    const t = hecha.tablero;
    const otra = new (hecha.constructor as any)({
      filas: t.filas,
      columnas: t.columnas,
      opciones: hecha.opciones,
      semilla: hecha.semilla,
      tema: hecha.tema,
      heroe: hecha.heroe,
    });
    const imagenes = Object.fromEntries(["olimpo", "bosqueArtemisa", "hades"].map((id) => [id, document.getElementById(id)]));
    const fondo = mapa.fondoPartida(otra, imagenes) as HTMLCanvasElement;
    const pixeles = (c: HTMLCanvasElement) => c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
    const a = pixeles(marco.escena().fondo);
    const b = pixeles(fondo);
    let distintos = 0;
    for (let k = 0; k < a.length; k++) if (a[k] !== b[k]) distintos++;
    const resumen = (x: any) =>
      JSON.stringify([x.plano, x.tablero.altares, [...x.puntos.values()].map((q: any) => [q.id, q.x, q.y]), x.llamas, x.pos]);
    const foto = document.getElementById(({ olimpo: "olimpo", bosque: "bosqueArtemisa", hades: "hades" } as any)[hecha.tema]) as HTMLImageElement;
    return {
      igual: resumen(hecha) === resumen(otra),
      distintos,
      largo: a.length === b.length,
      semilla: hecha.semilla,
      tema: hecha.tema,
      detras: document.getElementById("bosque")!.style.backgroundImage === `url("${foto.src}")`,
    };
  });

async function esperarReposo(): Promise<void> {
  // a few idle moments: the work made ahead runs in them
  for (let k = 0; k < 4; k++) await p.evaluate(() => new Promise((listo) => requestIdleCallback(listo, { timeout: 2000 })));
}

describe("a restart", () => {
  test("the dice: the game made while the question shows is the one a build at the click gives, with its seed", async () => {
    const antes = await p.evaluate(() => (window as any).marco.partida().semilla);
    await p.click("#azar");
    await esperarReposo();
    const sorteos: number[] = await p.evaluate(() => (window as any).sorteos);
    await p.click("#reiniciar");
    const r = await comparar();
    // the seed drawn while the question showed is the one used
    expect(sorteos).toContain(r.semilla);
    expect(r).toMatchObject({ igual: true, distintos: 0, largo: true, detras: true });
    expect(r.semilla).not.toBe(antes);
    expect(r.semilla).not.toBe(0);
  });

  test("a question cancelled leaves nothing behind: a restart of another mode builds its own game", async () => {
    const antes = await p.evaluate(() => (window as any).marco.partida().semilla);
    await p.click("#azar");
    await esperarReposo();
    await p.click("#cancelar");
    await p.click("#elegir");
    await p.click('[data-tamano="pequeno"]');
    await p.click("#listo");
    await p.click("#reiniciar");
    const r = await p.evaluate(() => {
      const { marco } = window as any;
      const t = marco.partida().tablero;
      return { filas: t.filas, columnas: t.columnas, semilla: marco.partida().semilla };
    });
    // a new size keeps the seed number; the cancelled dice's seed is not used
    expect(r).toEqual({ filas: 7, columnas: 11, semilla: antes });
    expect(await comparar()).toMatchObject({ igual: true, distintos: 0 });
  });
});

describe("a landscape change", () => {
  test("each landscape shown is the chosen one, as painted at once, going and coming back", async () => {
    await p.click("#elegir");
    await esperarReposo();
    for (const tema of ["hades", "bosque", "olimpo", "hades"]) {
      await p.click(`[data-tema="${tema}"]`);
      expect(await comparar()).toMatchObject({ tema, igual: true, distintos: 0, largo: true, detras: true });
    }
    await p.keyboard.press("Escape");
  });

  test("what was made for a game replaced meanwhile is not used", async () => {
    await p.click("#elegir");
    await esperarReposo();
    // a room's new board arrives while the panel is open
    await p.evaluate(() => {
      const { marco } = window as any;
      const vieja = marco.partida();
      const t = vieja.tablero;
      marco.ponerPartida(
        new vieja.constructor({
          filas: t.filas,
          columnas: t.columnas,
          opciones: vieja.opciones,
          semilla: vieja.semilla + 1,
          tema: vieja.tema,
          heroe: vieja.heroe,
        }),
      );
      marco.pintarFondo();
    });
    await p.click('[data-tema="olimpo"]');
    expect(await comparar()).toMatchObject({ tema: "olimpo", igual: true, distintos: 0, detras: true });
    await p.keyboard.press("Escape");
  });
});
