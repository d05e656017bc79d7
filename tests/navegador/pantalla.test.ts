// The screen's layout at several window sizes: the bars' controls keep small
// boxes beside the centred goal and countdown, the game area never scrolls,
// the map takes presses right above the footer, and the shades of the bars
// lie over the map.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuego, type Juego } from "./apoyo";
import { colorEn, pixelesDePng } from "./png";

let juego: Juego;
let pagina: Page;
beforeAll(async () => {
  juego = await abrirJuego();
  pagina = juego.pagina;
  await pagina.evaluate(() => document.fonts.ready);
});
afterAll(async () => {
  await juego?.cerrar();
});

const tamanos = [
  [1240, 698],
  [1920, 1080],
  [800, 600],
  [600, 900],
] as const;

async function ventana(ancho: number, alto: number) {
  await pagina.setViewportSize({ width: ancho, height: alto });
  await pagina.evaluate(() => new Promise((listo) => requestAnimationFrame(() => requestAnimationFrame(listo))));
}

/** Keeps the countdown on screen whatever the clock does, to measure its box. */
async function fijarCuenta(visible: boolean) {
  await pagina.evaluate((v) => {
    const w = window as unknown as { fijador?: MutationObserver };
    const cuenta = document.getElementById("cuenta")!;
    w.fijador?.disconnect();
    if (!v) return;
    cuenta.hidden = false;
    w.fijador = new MutationObserver(() => {
      if (cuenta.hidden) cuenta.hidden = false;
    });
    w.fijador.observe(cuenta, { attributes: true });
  }, visible);
}

interface Caja {
  que: string;
  x: number;
  y: number;
  ancho: number;
  alto: number;
}

/** Boxes of the bars' visible controls and of everything inside them. */
const cajasDeBarras = () =>
  pagina.evaluate(() => {
    const nombre = (e: Element) => e.id || `${e.parentElement?.id || e.parentElement?.tagName}>${e.tagName}`;
    return [...document.querySelectorAll("#mandos > header *, #mandos > footer *")]
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden")
      .map((e) => {
        const r = e.getBoundingClientRect();
        return { que: nombre(e), x: r.left, y: r.top, ancho: r.width, alto: r.height };
      });
  });

/** Gaps between the goal or countdown and each control sharing its band; negative means overlap. */
const huecosAlCentro = () =>
  pagina.evaluate(() => {
    const centro = ["objetivo", "cuenta"]
      .map((id) => document.getElementById(id)!)
      .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden");
    const mandos = [...document.querySelectorAll("#mandos > header button, #marca, #mandos > footer button")].filter(
      (e) => e.getClientRects().length > 0,
    );
    const huecos: { entre: string; hueco: number }[] = [];
    for (const c of centro)
      for (const m of mandos) {
        const a = c.getBoundingClientRect();
        const b = m.getBoundingClientRect();
        if (Math.min(a.bottom, b.bottom) <= Math.max(a.top, b.top)) continue;
        huecos.push({ entre: `${c.id}/${m.id}`, hueco: Math.max(a.left, b.left) - Math.min(a.right, b.right) });
      }
    return huecos;
  });

describe.each(tamanos)("at %ix%i", (ancho, alto) => {
  test("no control of the bars, nor anything in them, is taller than a bar's worth", async () => {
    await ventana(ancho, alto);
    await fijarCuenta(false);
    const altas = (await cajasDeBarras()).filter((c: Caja) => c.alto > 60);
    expect(altas).toEqual([]);
    // and the lantern's own box keeps its stated minimum
    const linterna = (await cajasDeBarras()).find((c: Caja) => c.que === "linterna")!;
    expect(linterna.alto).toBeGreaterThanOrEqual(38);
  });

  test("the goal and the countdown keep clear of the bars' controls", async () => {
    await ventana(ancho, alto);
    await fijarCuenta(true);
    try {
      for (const enCuenta of [false, true]) {
        await pagina.evaluate((c) => document.getElementById("juego")!.classList.toggle("enCuenta", c), enCuenta);
        const choques = (await huecosAlCentro()).filter((h) => h.hueco < 0);
        expect(choques).toEqual([]);
      }
    } finally {
      await pagina.evaluate(() => document.getElementById("juego")!.classList.remove("enCuenta"));
      await fijarCuenta(false);
    }
  });

  test("tabbing through every control never scrolls the game area or the page", async () => {
    await ventana(ancho, alto);
    await pagina.focus("#mapa");
    const vueltas = await pagina.evaluate(
      () => document.querySelectorAll("#juego button:not([hidden]), #juego [tabindex], #juego select").length + 3,
    );
    for (let i = 0; i < vueltas; i++) {
      await pagina.keyboard.press("Tab");
      const estado = await pagina.evaluate(() => {
        const j = document.getElementById("juego")!;
        const foco = document.activeElement!;
        const r = foco.getBoundingClientRect();
        return {
          desplazado: [j.scrollTop, j.scrollLeft, document.scrollingElement!.scrollTop, document.scrollingElement!.scrollLeft],
          foco: foco.id || foco.tagName,
          fuera: j.contains(foco) && (r.top < 0 || r.left < 0 || r.bottom > innerHeight + 0.5 || r.right > innerWidth + 0.5),
        };
      });
      expect(estado, `after ${i + 1} tabs`).toMatchObject({ desplazado: [0, 0, 0, 0], fuera: false });
    }
    // a script cannot scroll it either
    expect(
      await pagina.evaluate(() => {
        const j = document.getElementById("juego")!;
        j.scrollTop = 60;
        window.scrollTo(0, 60);
        return [j.scrollTop, document.scrollingElement!.scrollTop];
      }),
    ).toEqual([0, 0]);
  });

  test("a press on the map just above the footer reaches the map", async () => {
    await ventana(ancho, alto);
    const fallos = await pagina.evaluate(() => {
      const mapa = document.getElementById("mapa")!;
      const m = mapa.getBoundingClientRect();
      const pie = document.querySelector("#mandos > footer")!.getBoundingClientRect();
      const y = Math.min(pie.top, m.bottom) - 4;
      const out: string[] = [];
      for (const parte of [0.03, 0.08, 0.14, 0.2, 0.5, 0.8, 0.95]) {
        const x = m.left + m.width * parte;
        const e = document.elementFromPoint(x, y);
        if (e !== mapa && e?.parentElement !== mapa) out.push(`${Math.round(x)},${Math.round(y)}: ${e?.id || e?.tagName}`);
      }
      return out;
    });
    expect(fallos).toEqual([]);
  });
});

test("the wide header shows the words of Personalizar and Rápido only where they fit beside the goal", async () => {
  // Rápido's word waits longer than its knob while Personalizar's word is shown
  for (const [ancho, alto, elegir, rapido] of [
    [1079, 700, false, false],
    [1080, 700, true, false],
    [1240, 698, true, false],
    [1240, 640, false, true],
    [1459, 800, true, false],
    [1460, 800, true, true],
    [1920, 1080, true, true],
  ] as const) {
    await ventana(ancho, alto);
    const palabras = await pagina.evaluate(() =>
      ["#elegir .texto", "#rapido .texto"].map((s) => getComputedStyle(document.querySelector(s)!).display !== "none"),
    );
    const quien = `${ancho}x${alto}`;
    expect(palabras, quien).toEqual([elegir, rapido]);
    expect(
      (await huecosAlCentro()).filter((h) => h.hueco < 0),
      quien,
    ).toEqual([]);
  }
});

test("in the small map box the goal sits between the room button and the options", async () => {
  for (const [ancho, alto] of [
    [1240, 698],
    [1920, 1080],
    [600, 900],
  ] as const) {
    await ventana(ancho, alto);
    await pagina.focus("#mapa");
    await pagina.keyboard.press("m");
    await pagina.waitForFunction(() => document.getElementById("juego")!.classList.contains("recuadro"));
    await ventana(ancho, alto);
    const cajas = await pagina.evaluate(() => {
      const r = (s: string) => document.querySelector(s)!.getBoundingClientRect();
      return { meta: r("#objetivo"), grupo: r("#grupo"), opciones: r(".opciones"), cabecera: r("#mandos > header") };
    });
    const quien = `${ancho}x${alto}`;
    expect(cajas.meta.left, quien).toBeGreaterThanOrEqual(cajas.grupo.right);
    expect(cajas.meta.right, quien).toBeLessThanOrEqual(cajas.opciones.left);
    expect(cajas.meta.top, quien).toBeGreaterThanOrEqual(cajas.cabecera.top);
    expect(cajas.meta.bottom, quien).toBeLessThanOrEqual(cajas.cabecera.bottom);
    await pagina.keyboard.press("m");
    await pagina.waitForFunction(() => !document.getElementById("juego")!.classList.contains("recuadro"));
  }
});

/** The colour of one pixel of the page, read from a 1x1 screenshot. */
async function pixel(x: number, y: number): Promise<number[]> {
  return colorEn(pixelesDePng(await pagina.screenshot({ clip: { x, y, width: 1, height: 1 } })), 0, 0);
}

test("the shades behind both bars darken the map under them", async () => {
  await ventana(1240, 698);
  await fijarCuenta(false);
  // points of the bands with no control over them, where the map shows
  const puntos = await pagina.evaluate(() => {
    const cab = document.querySelector("#mandos > header")!.getBoundingClientRect();
    const pie = document.querySelector("#mandos > footer")!.getBoundingClientRect();
    const grupo = document.getElementById("grupo")!.getBoundingClientRect();
    const meta = document.getElementById("objetivo")!.getBoundingClientRect();
    const x = Math.round((grupo.right + meta.left) / 2);
    return [
      [x, Math.round(cab.top + 3)],
      [x, Math.round(pie.bottom - 3)],
    ];
  });
  for (const [x, y] of puntos) {
    const [r, g, b] = await pixel(x, y);
    expect(Math.max(r, g, b), `${x},${y}`).toBeLessThan(60);
  }
});
