// With the options dialog open over a still map, the map is not redrawn
// (each redraw makes the page blur the whole backdrop again), but every
// choice made in the dialog still shows on the map at once.
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirJuegoConModulos, contarDibujos, type JuegoConModulos } from "./juego-con-modulos";

let juego: JuegoConModulos;

beforeAll(async () => {
  juego = await abrirJuegoConModulos({}, async (p) => {
    await p.addInitScript(() => localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 })));
  });
});

afterAll(async () => {
  await juego?.cerrar();
});

test("an open dialog over a still map draws nothing new until a choice changes the map", async () => {
  const { pagina } = juego;
  const dibujosEn = await contarDibujos(pagina);
  // the start ring closes first
  await pagina.waitForTimeout(1200);
  await pagina.click("#elegir");
  await pagina.waitForTimeout(300);
  expect(await dibujosEn(900)).toBe(0);
  for (const eleccion of [
    '[data-tema]:not([aria-pressed="true"])',
    '[data-cielo]:not([aria-pressed="true"])',
    '[data-heroe]:not([aria-pressed="true"])',
  ]) {
    await pagina.evaluate(() => ((window as any).dibujos = 0));
    await pagina.click(eleccion);
    await pagina.waitForTimeout(700);
    expect(await pagina.evaluate(() => (window as any).dibujos as number), eleccion).toBeGreaterThan(0);
    expect(await dibujosEn(700)).toBe(0);
  }
  // closed, the idle map draws at its own idle pace again
  await pagina.keyboard.press("Escape");
  await pagina.waitForTimeout(200);
  expect(await dibujosEn(1000)).toBeGreaterThan(5);
});
