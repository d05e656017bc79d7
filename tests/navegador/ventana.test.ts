// Window modes as the page sees them, in each host: a plain browser, the
// desktop host (a stand-in `escritorio` bridge) and the macOS host (a
// stand-in `quelmar` message handler).
import { afterEach, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuego, type Juego } from "./apoyo";

let juego: Juego | null = null;
afterEach(async () => {
  await juego?.cerrar();
  juego = null;
});

async function boton(pagina: Page, id: string) {
  return pagina.evaluate((i) => {
    const b = document.getElementById(i)!;
    return {
      icono: b.querySelector("use")?.getAttribute("href"),
      etiqueta: b.getAttribute("aria-label"),
      pista: b.dataset.pista,
      presionado: b.getAttribute("aria-pressed"),
      oculto: b.hidden,
    };
  }, id);
}

// A desktop bridge whose answers the test scripts: each call takes the next
// answer, an array for success or a text to reject with.
async function conEscritorio(pagina: Page, respuestas: unknown[]) {
  await pagina.addInitScript((lista) => {
    const w = window as unknown as { llamadas: unknown[]; escritorio: unknown };
    w.llamadas = [];
    w.escritorio = {
      invoke(comando: string, argumentos: unknown) {
        w.llamadas.push([comando, argumentos]);
        const r = lista.shift();
        return typeof r === "string" ? Promise.reject(r) : Promise.resolve(r);
      },
    };
  }, respuestas);
}

const llamadas = (p: Page) => p.evaluate(() => (window as unknown as { llamadas: unknown[] }).llamadas);

test("in a plain browser the floating-window button and its guide rows stay hidden", async () => {
  juego = await abrirJuego();
  const p = juego.pagina;
  expect(await boton(p, "flotante")).toMatchObject({ oculto: true });
  expect(await p.evaluate(() => ["teclaFlotante", "usoFlotante"].map((id) => document.getElementById(id)!.hidden))).toEqual([true, true]);
  expect(await boton(p, "mini")).toMatchObject({
    icono: "#chica",
    etiqueta: "Reducir mapa y ver en primera persona",
    pista: "Reducir mapa y ver en primera persona (M)",
    presionado: "false",
  });
  expect(await boton(p, "llena")).toMatchObject({ icono: "#grande", pista: "Pantalla completa (Mayús + F)" });
});

test("desktop host: flotante asks for the floating window and the buttons follow the answer", async () => {
  juego = await abrirJuego({
    antes: (p) =>
      conEscritorio(p, [
        [true, false],
        [false, false],
        [false, true],
      ]),
  });
  const p = juego.pagina;
  expect(await boton(p, "flotante")).toMatchObject({ oculto: false, icono: "#copiar", pista: "Ventana flotante (Mayús + M)" });

  await p.click("#flotante");
  await p.waitForFunction(() => document.getElementById("mini")!.getAttribute("aria-pressed") === "true");
  expect(await boton(p, "mini")).toMatchObject({ icono: "#volver", etiqueta: "Volver a la ventana normal" });
  expect(await boton(p, "flotante")).toMatchObject({ icono: "#volver", etiqueta: "Restaurar ventana", pista: "Restaurar ventana (Mayús + M)" });
  expect(await p.evaluate(() => document.getElementById("juego")!.classList.contains("miniNativo"))).toBe(true);

  // With the host's small window on, the mini button goes back through the host.
  await p.click("#mini");
  await p.waitForFunction(() => document.getElementById("mini")!.getAttribute("aria-pressed") === "false");
  expect(await p.evaluate(() => document.getElementById("juego")!.classList.contains("miniNativo"))).toBe(false);

  await p.click("#llena");
  await p.waitForFunction(() => document.getElementById("llena")!.getAttribute("aria-label") === "Salir de pantalla completa");
  expect(await boton(p, "llena")).toMatchObject({ icono: "#volver", pista: "Salir de pantalla completa (Mayús + F)" });

  expect(await llamadas(p)).toEqual([
    ["cambiar_vista", { modo: "mini" }],
    ["cambiar_vista", { modo: "mini" }],
    ["cambiar_vista", { modo: "grande" }],
  ]);
});

test("desktop host: a failing or odd answer shows the notice and keeps the flags", async () => {
  juego = await abrirJuego({ antes: (p) => conEscritorio(p, ["Ventana ocupada", [true]]) });
  const p = juego.pagina;
  for (let i = 0; i < 2; i++) {
    await p.evaluate(() => (document.getElementById("aviso")!.textContent = ""));
    await p.click("#flotante");
    await p.waitForFunction(() => document.getElementById("aviso")!.textContent === "No se pudo ajustar la ventana.");
    expect(await boton(p, "mini")).toMatchObject({ presionado: "false", icono: "#chica" });
  }
});

test("the in-page small map is turned off before the host's floating window", async () => {
  juego = await abrirJuego({ antes: (p) => conEscritorio(p, [[true, false]]) });
  const p = juego.pagina;
  await p.click("#mini");
  expect(await p.evaluate(() => document.getElementById("juego")!.classList.contains("recuadro"))).toBe(true);
  expect(await boton(p, "mini")).toMatchObject({ etiqueta: "Ampliar laberinto", presionado: "true" });
  await p.click("#flotante");
  await p.waitForFunction(() => document.getElementById("flotante")!.getAttribute("aria-label") === "Restaurar ventana");
  expect(await p.evaluate(() => document.getElementById("juego")!.classList.contains("recuadro"))).toBe(false);
  expect(await boton(p, "mini")).toMatchObject({ etiqueta: "Volver a la ventana normal" });
});

test("macOS host: the modes are posted to quelmar and its report comes back through cambioDeVentana", async () => {
  juego = await abrirJuego({
    antes: async (p) => {
      await p.addInitScript(() => {
        const w = window as unknown as { enviados: string[]; webkit: unknown };
        w.enviados = [];
        w.webkit = { messageHandlers: { quelmar: { postMessage: (m: string) => w.enviados.push(m) } } };
      });
    },
  });
  const p = juego.pagina;
  expect(await boton(p, "flotante")).toMatchObject({ oculto: false });
  await p.click("#llena");
  await p.click("#flotante");
  expect(await p.evaluate(() => (window as unknown as { enviados: string[] }).enviados)).toEqual(["grande", "mini"]);
  await p.evaluate(() => (window as unknown as { cambioDeVentana: (a: boolean, b: boolean) => void }).cambioDeVentana(true, true));
  expect(await boton(p, "llena")).toMatchObject({ etiqueta: "Salir de pantalla completa" });
  expect(await boton(p, "mini")).toMatchObject({ etiqueta: "Volver a la ventana normal", presionado: "true" });
});

test("the small map is dragged by its header and kept inside the window", async () => {
  juego = await abrirJuego();
  const p = juego.pagina;
  await p.click("#mini");
  const caja = () =>
    p.evaluate(() => {
      const r = document.getElementById("juego")!.getBoundingClientRect();
      return { x: r.left, y: r.top, derecha: r.right, abajo: r.bottom, ancho: innerWidth, alto: innerHeight };
    });
  const antes = await caja();
  // A press on the header, away from its buttons, dragged far past the corner.
  const asa = await p.evaluate(() => {
    const h = document.querySelector("#mandos > header")!.getBoundingClientRect();
    for (let x = h.left + 1; x < h.right; x += 2) {
      for (const y of [h.top + 2, h.top + h.height / 2]) {
        const e = document.elementFromPoint(x, y);
        if (e && e.closest("#mandos > header") && !e.closest("button, a, input, select, label")) return { x, y };
      }
    }
    throw new Error("no free spot on the header: " + JSON.stringify(h));
  });
  await p.mouse.move(asa.x, asa.y);
  await p.mouse.down();
  await p.mouse.move(asa.x + 300, asa.y - 100, { steps: 4 });
  const movida = await caja();
  expect(movida.x).toBeCloseTo(antes.x + 300, 0);
  await p.mouse.move(5000, 5000, { steps: 4 });
  await p.mouse.up();
  const tope = await caja();
  expect(tope.derecha).toBeCloseTo(tope.ancho, 0);
  expect(tope.abajo).toBeCloseTo(tope.alto, 0);

  // A smaller window pushes the placed box back inside.
  await p.setViewportSize({ width: 900, height: 560 });
  await p.waitForFunction(() => document.getElementById("juego")!.getBoundingClientRect().right <= innerWidth + 0.5);
  const dentro = await caja();
  expect(dentro.derecha).toBeLessThanOrEqual(900.5);
  expect(dentro.abajo).toBeLessThanOrEqual(560.5);

  // Turning the small map off forgets the dragged place.
  await p.click("#mini");
  expect(await p.evaluate(() => document.getElementById("juego")!.style.left)).toBe("");
});

test("plain browser: full screen follows the page's own full-screen events, and a refusal is told", async () => {
  juego = await abrirJuego();
  const p = juego.pagina;
  await p.click("#llena");
  await p.waitForFunction(() => document.getElementById("llena")!.getAttribute("aria-label") === "Salir de pantalla completa");
  expect(await p.evaluate(() => document.fullscreenElement === document.documentElement)).toBe(true);
  await p.click("#llena");
  await p.waitForFunction(() => document.getElementById("llena")!.getAttribute("aria-label") === "Pantalla completa");

  await p.evaluate(() => {
    document.documentElement.requestFullscreen = () => Promise.reject(new TypeError("denegada"));
    document.getElementById("aviso")!.textContent = "";
  });
  await p.click("#llena");
  await p.waitForFunction(() => document.getElementById("aviso")!.textContent === "Tu navegador no permite la pantalla completa en esta vista.");
  expect(await boton(p, "llena")).toMatchObject({ icono: "#grande", etiqueta: "Pantalla completa" });
});
