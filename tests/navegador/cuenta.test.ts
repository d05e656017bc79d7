// Countdown, lantern, flashes and fast movement, driven like a player.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { clave, esperarListo, partidaGuardada, prepararBanco, registro, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

const sinCuenta = () => ({ [clave]: partidaGuardada({ vistaHasta: 0 }) });

async function clases(pagina: Page): Promise<string[]> {
  return ((await pagina.getAttribute("#juego", "class")) ?? "").split(/\s+/).filter(Boolean);
}

describe("countdown", () => {
  test("shows 4, 3, 2, 1 with its ring and hides after four seconds", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true });
    const anillo = async () => Number(await pagina.$eval("#cuenta", (c) => (c as HTMLElement).style.getPropertyValue("--tiempo")));
    expect(await pagina.textContent("#segundos")).toBe("4");
    expect(await anillo()).toBeCloseTo(100, 0);
    const vistos: string[] = [];
    // sampled in the middle of each second, away from the frame that turns it
    for (const paso of [500, 1000, 1000, 1000]) {
      await pagina.clock.runFor(paso);
      vistos.push((await pagina.textContent("#segundos")) ?? "");
      expect(await clases(pagina)).toContain("enCuenta");
      expect(await pagina.isDisabled("#flash")).toBe(true);
      expect(await pagina.isDisabled("#linterna")).toBe(true);
    }
    expect(vistos).toEqual(["4", "3", "2", "1"]);
    await pagina.clock.runFor(600);
    expect(await pagina.isVisible("#cuenta")).toBe(false);
    expect(await clases(pagina)).not.toContain("enCuenta");
    expect(await pagina.isDisabled("#flash")).toBe(false);
    expect((await registro(pagina)).vistaHasta).toBe(0);
  });

  test("the ring shows half of itself with two seconds left", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true });
    await pagina.clock.runFor(2000);
    const tiempo = await pagina.$eval("#cuenta", (c) => (c as HTMLElement).style.getPropertyValue("--tiempo"));
    expect(Number(tiempo)).toBeGreaterThan(49);
    expect(Number(tiempo)).toBeLessThan(51);
  });

  test("keys during the countdown neither move the hero nor spend a flash", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true });
    for (const k of ["ArrowRight", "f", "l", "ArrowUp"]) await pagina.keyboard.press(k);
    await pagina.clock.runFor(4200);
    const d = await registro(pagina);
    expect([d.pos, d.flashes, d.luz]).toEqual([468, 3, true]);
    expect(await pagina.isVisible("#planoFlash")).toBe(false);
  });

  test("a reload keeps the deadline instead of starting over", async () => {
    // a still clock: on a loaded machine the reload itself can take seconds of real time
    const { pagina } = await banco.abrir({ relojQuieto: true });
    const antes = (await registro(pagina)).vistaHasta as number;
    await pagina.clock.runFor(1200);
    await pagina.reload();
    await esperarListo(pagina, true);
    const despues = (await registro(pagina)).vistaHasta as number;
    expect(Math.abs(despues - antes)).toBeLessThan(50);
    expect(await pagina.textContent("#segundos")).toBe("3");
    const falta = antes - (await pagina.evaluate(() => Date.now()));
    await pagina.clock.runFor(falta - 300);
    expect(await pagina.isVisible("#cuenta")).toBe(true);
    await pagina.clock.runFor(600);
    expect(await pagina.isVisible("#cuenta")).toBe(false);
  });
});

describe("flash", () => {
  test("spends one use, shows the wall plan for one second and ignores F while it shows", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true, almacen: sinCuenta() });
    await pagina.keyboard.press("f");
    expect(await pagina.isVisible("#planoFlash")).toBe(true);
    expect(await clases(pagina)).toContain("enFlash");
    expect((await registro(pagina)).flashes).toBe(2);
    await pagina.clock.runFor(500);
    await pagina.keyboard.press("f");
    expect((await registro(pagina)).flashes).toBe(2);
    expect(await pagina.textContent("#cargas")).toBe("×2");
    await pagina.clock.runFor(550);
    expect(await pagina.isVisible("#planoFlash")).toBe(false);
    expect(await clases(pagina)).not.toContain("enFlash");
  });

  test("a hidden page takes the wall plan away at once", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true, almacen: sinCuenta() });
    await pagina.keyboard.press("f");
    await pagina.clock.runFor(200);
    await pagina.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    expect(await pagina.isVisible("#planoFlash")).toBe(false);
    expect(await clases(pagina)).not.toContain("enFlash");
    expect((await registro(pagina)).flashes).toBe(2);
  });

  const botones = [
    { flashes: 3, etiqueta: "Flash, 3 usos disponibles", agotado: "false", pista: "Ver los muros durante un segundo (F)" },
    { flashes: 1, etiqueta: "Flash, 1 uso disponible", agotado: "false", pista: "Ver los muros durante un segundo (F)" },
    { flashes: 0, etiqueta: "Flash, 0 usos disponibles", agotado: "true", pista: "Ya usaste los tres Flash" },
  ];
  test.each(botones)("the button with $flashes left", async ({ flashes, etiqueta, agotado, pista }) => {
    const { pagina } = await banco.abrir({ almacen: { [clave]: partidaGuardada({ flashes }) } });
    const boton = await pagina.$eval("#flash", (b) => [
      b.getAttribute("aria-label"),
      b.getAttribute("aria-disabled"),
      (b as HTMLElement).dataset.pista,
    ]);
    expect(boton).toEqual([etiqueta, agotado, pista]);
    expect(await pagina.textContent("#cargas")).toBe("×" + flashes);
  });

  test("with no use left it gives its message and changes nothing", async () => {
    const { pagina } = await banco.abrir({ almacen: { [clave]: partidaGuardada({ flashes: 0 }) } });
    // aria-disabled only: the button still takes the click
    await pagina.click("#flash", { force: true });
    expect(await pagina.textContent("#aviso")).toBe("Ya usaste los tres Flash de esta partida.");
    expect(await pagina.isVisible("#planoFlash")).toBe(false);
    expect(await pagina.textContent("#cargas")).toBe("×0");
    expect((await registro(pagina)).flashes).toBe(0);
  });
});

test("the lantern off darkens the map and is saved; its button turns it back on", async () => {
  const { pagina } = await banco.abrir({ almacen: sinCuenta() });
  await pagina.keyboard.press("l");
  expect(await clases(pagina)).toContain("aOscuras");
  expect((await registro(pagina)).luz).toBe(false);
  const apagada = await pagina.$eval("#linterna", (b) => [
    b.getAttribute("aria-pressed"),
    b.getAttribute("aria-label"),
    (b as HTMLElement).dataset.pista,
    b.querySelector("span")!.textContent,
  ]);
  expect(apagada).toEqual(["false", "Encender linterna", "Encender linterna (L)", "Linterna apagada"]);
  expect(await pagina.textContent("#aviso")).toBe("Linterna apagada. Podés seguir con las flechas.");
  await pagina.click("#linterna");
  expect(await clases(pagina)).not.toContain("aOscuras");
  expect((await registro(pagina)).luz).toBe(true);
  expect(await pagina.getAttribute("#linterna", "aria-pressed")).toBe("true");
  expect(await pagina.textContent("#aviso")).toBe("Linterna encendida");
});

describe("switching the lantern off mid-step", () => {
  // map pixel → page pixel, the map box scaled from its 1672 × 941 plan
  async function enPantalla(pagina: Page, x: number, y: number) {
    const caja = (await pagina.locator("#mapa").boundingBox())!;
    return { x: caja.x + (x * caja.width) / 1672, y: caja.y + (y * caja.height) / 941 };
  }
  const casos = [
    { nombre: "a step taken by key still ends on its point", empezar: (p: Page) => p.keyboard.press("ArrowRight"), llega: 469 },
    {
      nombre: "a route step is cancelled at once and the route dropped",
      empezar: async (p: Page) => {
        const destino = await enPantalla(p, 345, 725); // point 470
        await p.mouse.click(destino.x, destino.y);
      },
      llega: 468,
    },
  ];
  test.each(casos)("$nombre", async ({ empezar, llega }) => {
    const { pagina } = await banco.abrir({ relojQuieto: true, almacen: sinCuenta() });
    await empezar(pagina);
    await pagina.clock.runFor(80);
    await pagina.keyboard.press("l");
    await pagina.clock.runFor(1500);
    const d = await registro(pagina);
    expect([d.luz, d.pos]).toEqual([false, llega]);
  });
});

describe("fast movement", () => {
  test("the switch is stored on this device and read back quietly at start", async () => {
    const { pagina } = await banco.abrir({ almacen: sinCuenta() });
    expect(await pagina.getAttribute("#rapido", "aria-checked")).toBe("false");
    await pagina.click("#rapido");
    expect(await pagina.getAttribute("#rapido", "aria-checked")).toBe("true");
    expect(await pagina.getAttribute("#rapido", "data-pista")).toBe("Desactivar movimiento rápido (R)");
    expect(await pagina.evaluate(() => localStorage.getItem("varnoth.rapido"))).toBe("si");
    expect(await pagina.textContent("#aviso")).toBe("Movimiento rápido · Hasta el próximo cruce o pared");
    await pagina.reload();
    await esperarListo(pagina, false);
    expect(await pagina.getAttribute("#rapido", "aria-checked")).toBe("true");
    expect(await pagina.textContent("#aviso")).toBe("");
    await pagina.keyboard.press("r");
    expect(await pagina.evaluate(() => localStorage.getItem("varnoth.rapido"))).toBe("no");
    expect(await pagina.textContent("#aviso")).toBe("Movimiento normal · Un paso por toque");
  });

  test("after the countdown one press runs to the corner", async () => {
    const { pagina } = await banco.abrir({ relojQuieto: true, almacen: { "varnoth.rapido": "si" } });
    await pagina.clock.runFor(4100);
    await pagina.keyboard.press("ArrowRight");
    await pagina.clock.runFor(1500);
    expect((await registro(pagina)).pos).toBe(470);
  });
});
