import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirJuego, type Juego } from "./apoyo";

let juego: Juego;
beforeAll(async () => {
  juego = await abrirJuego();
});
afterAll(async () => {
  await juego?.cerrar();
});

test("the document starts and marks itself ready", async () => {
  const listo = await juego.pagina.getAttribute("#juego", "data-listo");
  expect(listo).toBe("si");
});
