// With reduced motion nothing on a still map pulses, so the idle frames
// would repaint the same picture: the map is drawn again only when
// something it shows changes.
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirJuegoConModulos, contarDibujos, type JuegoConModulos } from "./juego-con-modulos";

let juego: JuegoConModulos;

beforeAll(async () => {
  juego = await abrirJuegoConModulos({ reducedMotion: "reduce" }, async (p) => {
    await p.addInitScript(() => localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 })));
  });
});

afterAll(async () => {
  await juego?.cerrar();
});

test("a still map under reduced motion draws nothing new until the lantern changes it", async () => {
  const { pagina } = juego;
  const dibujosEn = await contarDibujos(pagina);
  await pagina.waitForTimeout(1200);
  expect(await dibujosEn(1000)).toBe(0);
  await pagina.evaluate(() => ((window as any).dibujos = 0));
  await pagina.keyboard.press("l");
  await pagina.waitForTimeout(500);
  expect(await pagina.evaluate(() => (window as any).dibujos as number)).toBeGreaterThan(0);
  expect(await pagina.evaluate(() => (window as any).marco.partida().luz)).toBe(false);
  expect(await dibujosEn(1000)).toBe(0);
});
