// The server's test room: two computer-driven heroes that walk, which the
// desktop self-test relies on; seen from a browser page.
import { afterAll, beforeAll, expect, test } from "vitest";
import { centroCian, esperarListo, iniciarServidor, jugadores, type Jugadores, type Servidor } from "./apoyo";

const codigo = "PRUEBA23";
let servidor: Servidor;
let banco: Jugadores;

beforeAll(async () => {
  servidor = await iniciarServidor({ salaDePrueba: codigo });
  banco = await jugadores();
});
afterAll(async () => {
  await banco?.cerrar();
  await servidor?.detener();
});

test("joining the test room shows its two walking heroes in the team and on the map", async () => {
  const { pagina } = await banco.nuevo();
  await pagina.goto(servidor.pagina);
  await esperarListo(pagina);
  await pagina.click("#grupo");
  await pagina.fill("#aliasSala", "Windows");
  await pagina.fill("#invitacion", codigo);
  await pagina.click("#entrarSala");
  await pagina.waitForFunction(() => document.getElementById("grupo")!.classList.contains("enGrupo"));
  const nombres = await pagina.evaluate(() => [...document.querySelectorAll("#miembros li .nombre")].map((n) => n.textContent));
  expect(nombres).toEqual(["Ariadna", "Teseo", "Windows (vos)"]);
  expect(await pagina.locator("#cuentaGrupo").innerText()).toBe("3/4");
  // Teseo (slot 1, cyan) walks a step every 450 ms: his label moves on our map
  const vistas = new Set<string>();
  for (let i = 0; i < 8; i++) {
    const c = await centroCian(pagina);
    if (c) vistas.add(`${Math.round(c.x / 10)},${Math.round(c.y / 10)}`);
    await pagina.waitForTimeout(400);
  }
  expect(vistas.size).toBeGreaterThan(2);
});
