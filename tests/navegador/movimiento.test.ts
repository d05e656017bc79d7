// Walking the map as a player does: keys, the on-screen pad, fast runs and
// pointer presses, read back from the saved game.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { abrirNavegador, servirDocumento, type Sitio } from "./apoyo";

const clave = "quelmar.bosque.1";

let navegador: Browser;
let sitio: Sitio;
const abiertos: BrowserContext[] = [];

beforeAll(async () => {
  sitio = await servirDocumento();
  navegador = await abrirNavegador();
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

interface Apertura {
  /** Saved game to start from; none is a first start with the full countdown. */
  guardada?: Record<string, unknown>;
  ancho?: number;
  alto?: number;
}

/** A game already past its countdown, standing on `pos`. */
function enJuego(pos = 468, extra: Record<string, unknown> = {}): Record<string, unknown> {
  return { version: 1, pos, huellas: [[468, false]], encendidos: [468], vistaHasta: 0, ...extra };
}

async function abrir({ guardada, ancho = 1240, alto = 698 }: Apertura = {}): Promise<Page> {
  const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
  abiertos.push(contexto);
  if (guardada) {
    // only on the first load, so that a reload reads what the game saved
    await contexto.addInitScript(
      ([k, v]) => {
        if (!sessionStorage.getItem("sembrado")) {
          localStorage.setItem(k, v);
          sessionStorage.setItem("sembrado", "si");
        }
      },
      [clave, JSON.stringify(guardada)] as const,
    );
  }
  const pagina = await contexto.newPage();
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  return pagina;
}

afterAll(async () => {
  for (const c of abiertos) await c.close().catch(() => {});
});

function guardado(pagina: Page): Promise<Record<string, unknown> | null> {
  return pagina.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? "null"), clave);
}

async function pos(pagina: Page): Promise<unknown> {
  return (await guardado(pagina))?.pos;
}

/** Waits until the saved position settles on `id`, and stays there. */
async function llegaA(pagina: Page, id: number): Promise<void> {
  // steps advance by the capped frame time, so a starved page walks slowly; give it room
  await expect.poll(() => pos(pagina), { timeout: 15_000 }).toBe(id);
  await pagina.waitForTimeout(400);
  expect(await pos(pagina)).toBe(id);
}

/** While a key or button is held: waits for the hero to reach `id`, then a little longer at the wall. */
async function sostenidoHasta(pagina: Page, id: number): Promise<void> {
  await expect.poll(() => pos(pagina), { timeout: 15_000 }).toBe(id);
  await pagina.waitForTimeout(300);
}

/**
 * Records every saved position from `accion` until the hero has rested on `final`.
 * The record is taken inside each write, not by sampling on a timer: a busy
 * page may starve its timers for longer than a step and miss the last point.
 */
async function recorrido(pagina: Page, accion: () => Promise<void>, final: number): Promise<number[]> {
  await pagina.evaluate((k) => {
    const w = window as unknown as { vistas: unknown[]; escribirOriginal: Storage["setItem"] };
    w.vistas = [JSON.parse(localStorage.getItem(k) ?? "null")?.pos];
    w.escribirOriginal = Storage.prototype.setItem;
    Storage.prototype.setItem = function (this: Storage, c: string, v: string) {
      w.escribirOriginal.call(this, c, v);
      if (c !== k) return;
      const p = JSON.parse(v)?.pos;
      if (w.vistas[w.vistas.length - 1] !== p) w.vistas.push(p);
    };
  }, clave);
  await accion();
  await llegaA(pagina, final);
  return pagina.evaluate(() => {
    const w = window as unknown as { vistas: number[]; escribirOriginal: Storage["setItem"] };
    Storage.prototype.setItem = w.escribirOriginal;
    return w.vistas;
  });
}

/** Client coordinates of a map pixel over the map's on-screen box. */
async function pixel(pagina: Page, x: number, y: number): Promise<{ x: number; y: number }> {
  const caja = (await pagina.locator("#mapa").boundingBox())!;
  return { x: caja.x + (x * caja.width) / 1672, y: caja.y + (y * caja.height) / 941 };
}

async function aviso(pagina: Page): Promise<string> {
  await pagina.waitForSelector("#aviso.visible", { state: "attached", timeout: 3000 });
  return (await pagina.textContent("#aviso"))!.trim();
}

describe("keys", () => {
  test("during the countdown keys do not move the hero; after it a tap steps and a held key walks", async () => {
    const pagina = await abrir();
    await pagina.keyboard.press("ArrowRight");
    await pagina.keyboard.press("d");
    await pagina.keyboard.down("ArrowRight"); // held across the end of the countdown
    await pagina.waitForTimeout(700);
    expect(await pos(pagina)).toBe(468);
    await pagina.waitForSelector("#juego:not(.enCuenta)", { state: "attached", timeout: 6000 });
    await pagina.waitForTimeout(500);
    expect(await pos(pagina)).toBe(468);
    await pagina.keyboard.up("ArrowRight");

    await pagina.keyboard.press("ArrowRight");
    await llegaA(pagina, 469);
    await pagina.keyboard.down("ArrowRight");
    await sostenidoHasta(pagina, 470);
    await pagina.keyboard.up("ArrowRight");
    await llegaA(pagina, 470); // the corridor turns north there
  });

  test("a direction with a wall does nothing", async () => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.press("ArrowUp");
    await pagina.waitForTimeout(500);
    expect(await pos(pagina)).toBe(468);
    await pagina.keyboard.press("ArrowDown");
    await llegaA(pagina, 499);
  });

  test.each([
    ["d", 469],
    ["Shift+D", 469],
    ["a", 467],
    ["s", 499],
  ])("%s walks like its arrow", async (tecla, destino) => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.press(tecla);
    await llegaA(pagina, destino);
  });

  test("with Ctrl or Alt, or typed into a drop-down list, walking keys do nothing", async () => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.press("Control+d");
    await pagina.keyboard.press("Alt+ArrowRight");
    await pagina.evaluate(() => {
      const lista = document.querySelector("select")!;
      lista.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
    });
    await pagina.waitForTimeout(600);
    expect(await pos(pagina)).toBe(468);
    await pagina.keyboard.press("d"); // the game is still listening
    await llegaA(pagina, 469);
  });

  test("reloading restores where the hero stands", async () => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.down("ArrowRight");
    await sostenidoHasta(pagina, 470);
    await pagina.keyboard.up("ArrowRight");
    await llegaA(pagina, 470);
    await pagina.reload();
    await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
    expect(await pagina.isVisible("#cuenta")).toBe(false);
    expect(await pos(pagina)).toBe(470);
    await pagina.keyboard.press("ArrowLeft");
    await llegaA(pagina, 469);
  });
});

describe("command keys", () => {
  const casos: [string, (p: Page) => Promise<unknown>, unknown][] = [
    ["l", async (p) => (await guardado(p))?.luz, false],
    ["f", async (p) => (await guardado(p))?.flashes, 2],
    ["r", (p) => p.evaluate(() => localStorage.getItem("varnoth.rapido")), "si"],
    ["h", (p) => p.evaluate(() => document.getElementById("juego")!.classList.contains("oculto")), true],
    ["?", (p) => p.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).open), true],
  ];
  test.each(casos)("%s", async (tecla, leer, esperado) => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.press(tecla);
    await expect.poll(() => leer(pagina), { timeout: 3000 }).toEqual(esperado);
  });

  test("Escape shows hidden controls first, then stops a route after the step under way", async () => {
    // all altars lit: the whole maze is seen and a press on the far corner makes a long route
    const pagina = await abrir({ guardada: enJuego(468, { encendidos: [468, 96, 120, 492] }) });
    await pagina.keyboard.press("h");
    await pagina.keyboard.press("Escape");
    expect(await pagina.evaluate(() => document.getElementById("juego")!.classList.contains("oculto"))).toBe(false);
    const lejos = await pixel(pagina, 1474, 235);
    await pagina.mouse.click(lejos.x, lejos.y);
    await expect.poll(() => pos(pagina), { timeout: 5000 }).not.toBe(468);
    await pagina.keyboard.press("Escape");
    // the step under way still ends; on a slow page it may take longer than a glance
    let parada = await pos(pagina);
    for (;;) {
      await pagina.waitForTimeout(600);
      const ahora = await pos(pagina);
      if (ahora === parada) break;
      parada = ahora;
    }
    expect([469, 470, 439]).toContain(parada);
  });

  test("while the guide is open the arrows do not walk", async () => {
    const pagina = await abrir({ guardada: enJuego() });
    await pagina.keyboard.press("?");
    await pagina.keyboard.press("ArrowRight");
    await pagina.waitForTimeout(600);
    expect(await pos(pagina)).toBe(468);
  });
});

describe("fast movement", () => {
  test.each([
    ["ArrowRight", 468, [469, 470]], // to the corner
    ["ArrowLeft", 468, [467, 466]], // to the crossing at the end of the corridor
  ])("one tap of %s from %i runs to the next turn", async (tecla, desde, paso) => {
    const pagina = await abrir({ guardada: enJuego(desde) });
    await pagina.keyboard.press("r");
    expect(await aviso(pagina)).toBe("Movimiento rápido · Hasta el próximo cruce o pared");
    const vistas = await recorrido(pagina, () => pagina.keyboard.press(tecla), paso[paso.length - 1]);
    expect(vistas).toEqual([desde, ...paso]);
  });
});

describe("on-screen pad", () => {
  test("a tap steps once and a held button walks on", async () => {
    const pagina = await abrir({ guardada: enJuego(), ancho: 480, alto: 860 });
    const derecha = pagina.locator('[data-dir="derecha"]');
    await derecha.click();
    await llegaA(pagina, 469);
    const caja = (await derecha.boundingBox())!;
    await pagina.mouse.move(caja.x + caja.width / 2, caja.y + caja.height / 2);
    await pagina.mouse.down();
    await sostenidoHasta(pagina, 470);
    await pagina.mouse.up();
    await llegaA(pagina, 470);
    await pagina.locator('[data-dir="arriba"]').click();
    await llegaA(pagina, 439);
  });
});

describe("pointer", () => {
  test("a press on a seen corridor walks there step by step", async () => {
    const pagina = await abrir({ guardada: enJuego() });
    const destino = await pixel(pagina, 345, 725); // point 470
    const vistas = await recorrido(pagina, () => pagina.mouse.click(destino.x, destino.y), 470);
    expect(vistas).toEqual([468, 469, 470]);
  });

  test("a press on the temple walks to the centre when it is seen", async () => {
    // all altars lit: every point is seen, the centre is at (836, 479)
    const pagina = await abrir({ guardada: enJuego(294 - 2, { encendidos: [468, 96, 120, 492] }) });
    const templo = await pixel(pagina, 836 + 40, 479 - 29 - 40);
    const vistas = await recorrido(pagina, () => pagina.mouse.click(templo.x, templo.y), 294);
    expect(vistas).toEqual([292, 293, 294]);
  });

  test.each([
    // near the top-right altar
    ["far into the fog", enJuego(), [1474, 235], "Acercate con la linterna para descubrir ese camino."],
    ["with the lantern off", enJuego(468, { luz: false }), [1474, 235], "Usá las flechas o encendé la linterna para ver el camino."],
    // lit ground beyond the plan's edge, out of reach of every point
    ["on lit ground off the paths", enJuego(), [70, 725], "Elegí un punto en el camino."],
  ] as const)("a press %s explains itself and does not move", async (_nombre, guardada, [x, y], texto) => {
    const pagina = await abrir({ guardada });
    const lejos = await pixel(pagina, x, y);
    await pagina.mouse.click(lejos.x, lejos.y);
    expect(await aviso(pagina)).toBe(texto);
    await pagina.waitForTimeout(400);
    expect(await pos(pagina)).toBe(468);
  });
});
