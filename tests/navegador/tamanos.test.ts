// The screen and its dialogs at every window size a player meets, from the
// desktop host's floating window to a large monitor, in landscape and
// portrait: nothing overlaps what it must not, nothing is cut or scrolls
// sideways, the map keeps its proportions, focus stays visible and a hint
// stays inside the window.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuego, type Juego } from "./apoyo";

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

interface Tamano {
  ancho: number;
  alto: number;
  /** the desktop host shows its floating-window button too */
  escritorio?: boolean;
}

const tamanos: Tamano[] = [
  { ancho: 520, alto: 293, escritorio: true }, // the host's floating window
  { ancho: 420, alto: 320, escritorio: true },
  { ancho: 400, alto: 300 },
  { ancho: 320, alto: 568 },
  { ancho: 320, alto: 568, escritorio: true },
  { ancho: 360, alto: 640 },
  { ancho: 390, alto: 760 },
  { ancho: 414, alto: 896, escritorio: true },
  { ancho: 600, alto: 900 },
  { ancho: 800, alto: 600 },
  { ancho: 1240, alto: 698, escritorio: true },
  { ancho: 1366, alto: 768 },
  { ancho: 1920, alto: 1080 },
  { ancho: 2560, alto: 1440 },
];
const nombre = (t: Tamano) => `${t.ancho}x${t.alto}${t.escritorio ? " (escritorio)" : ""}`;

async function ponerTamano(t: Tamano) {
  await pagina.setViewportSize({ width: t.ancho, height: t.alto });
  await pagina.evaluate((escritorio) => {
    document.getElementById("flotante")!.hidden = !escritorio;
    // the countdown's own box is measured on its own below
    document.getElementById("juego")!.classList.remove("enCuenta");
    document.getElementById("cuenta")!.hidden = true;
  }, !!t.escritorio);
  await pagina.evaluate(() => new Promise((listo) => requestAnimationFrame(() => requestAnimationFrame(listo))));
}

/** Boxes of the separate things on the bars, as the player sees them. */
const piezasDeBarras = () =>
  pagina.evaluate(() => {
    const selectores = [
      "#marca .emblema",
      "#marca .nombre",
      "#grupo",
      "#objetivo",
      "#cuenta",
      ".opciones[role=group] > button",
      "#linterna",
      "#flash",
      "#inicio",
      "#recuento",
      "#descargar",
      "#tactil > button",
    ];
    const piezas: { que: string; x: number; y: number; der: number; abajo: number }[] = [];
    for (const s of selectores)
      for (const e of document.querySelectorAll<HTMLElement>(s)) {
        const estilo = getComputedStyle(e);
        if (e.getClientRects().length === 0 || estilo.visibility === "hidden" || Number(estilo.opacity) === 0) continue;
        const r = e.getBoundingClientRect();
        if (r.width === 0) continue;
        piezas.push({ que: e.id || s, x: r.left, y: r.top, der: r.right, abajo: r.bottom });
      }
    return piezas;
  });

/** What the map box, the page and the game area measure. */
const medidas = () =>
  pagina.evaluate(() => {
    const m = document.getElementById("mapa")!.getBoundingClientRect();
    const j = document.getElementById("juego")!;
    const d = document.scrollingElement!;
    // the blurred backdrop overhangs the game area, which clips it: a scroll
    // of either must not move
    j.scrollLeft = 80;
    j.scrollTop = 80;
    window.scrollTo(80, 80);
    return {
      mapa: { x: m.left, y: m.top, ancho: m.width, alto: m.height },
      desborde: [j.scrollLeft, j.scrollTop, d.scrollLeft, d.scrollTop, d.scrollWidth - d.clientWidth],
    };
  });

const choques = (piezas: { que: string; x: number; y: number; der: number; abajo: number }[]) => {
  const out: string[] = [];
  for (let i = 0; i < piezas.length; i++)
    for (let k = i + 1; k < piezas.length; k++) {
      const a = piezas[i]!;
      const b = piezas[k]!;
      const dx = Math.min(a.der, b.der) - Math.max(a.x, b.x);
      const dy = Math.min(a.abajo, b.abajo) - Math.max(a.y, b.y);
      if (dx > 0.5 && dy > 0.5) out.push(`${a.que} / ${b.que}`);
    }
  return out;
};

describe.each(tamanos.map((t) => [nombre(t), t] as const))("at %s", (_, t) => {
  test("the bars' pieces stay apart and inside the window, and the map keeps 1672:941", async () => {
    await ponerTamano(t);
    const piezas = await piezasDeBarras();
    expect(choques(piezas)).toEqual([]);
    const fuera = piezas.filter((p) => p.x < -0.5 || p.y < -0.5 || p.der > t.ancho + 0.5 || p.abajo > t.alto + 0.5);
    expect(fuera.map((p) => p.que)).toEqual([]);
    const { mapa, desborde } = await medidas();
    expect(desborde).toEqual([0, 0, 0, 0, 0]);
    expect(mapa.ancho / mapa.alto).toBeCloseTo(1672 / 941, 2);
    expect(mapa.x).toBeGreaterThanOrEqual(-0.5);
    expect(mapa.x + mapa.ancho).toBeLessThanOrEqual(t.ancho + 0.5);
    // as large as the window allows: it touches two opposite edges
    const lleno = Math.abs(mapa.ancho - t.ancho) < 1 || Math.abs(mapa.alto - t.alto) < 1;
    expect(lleno).toBe(true);
    if (t.alto / t.ancho >= 5 / 6) {
      // portrait: the emblem and the goal below the header, whole
      const nombres = piezas.map((p) => p.que);
      expect(nombres).toContain("#marca .emblema");
      expect(nombres).toContain("objetivo");
      expect(nombres).toContain("#tactil > button");
    }
  });

  test("the countdown keeps clear of every control", async () => {
    await ponerTamano(t);
    await pagina.evaluate(() => {
      document.getElementById("juego")!.classList.add("enCuenta");
      document.getElementById("cuenta")!.hidden = false;
    });
    try {
      const piezas = await piezasDeBarras();
      expect(piezas.map((p) => p.que)).toContain("cuenta");
      expect(choques(piezas)).toEqual([]);
    } finally {
      await pagina.evaluate(() => {
        document.getElementById("juego")!.classList.remove("enCuenta");
        document.getElementById("cuenta")!.hidden = true;
      });
    }
  });

  test("every hint of the header, shown, stays inside the window", async () => {
    await ponerTamano(t);
    const fuera = await pagina.evaluate(() => {
      const out: string[] = [];
      for (const e of document.querySelectorAll<HTMLElement>("#mandos [data-pista]")) {
        if (e.getClientRects().length === 0) continue;
        const r = e.getBoundingClientRect();
        const p = getComputedStyle(e, "::after");
        // resolved offsets of the absolutely placed label, from its control's box
        const x = r.left + parseFloat(p.left);
        const y = r.top + parseFloat(p.top);
        const ancho = parseFloat(p.width);
        const alto = parseFloat(p.height);
        if (x < 0 || y < 0 || x + ancho > innerWidth || y + alto > innerHeight)
          out.push(`${e.id}: ${Math.round(x)},${Math.round(y)} ${Math.round(ancho)}`);
      }
      return out;
    });
    expect(fuera).toEqual([]);
  });

  test("a control focused from the keyboard shows its gold ring inside the window", async () => {
    await ponerTamano(t);
    // the map box itself takes focus without a ring: the hero shows where play is
    await pagina.focus("#mapa");
    const vistos = new Set<string>();
    for (let i = 0; i < 14; i++) {
      await pagina.keyboard.press("Tab");
      const foco = await pagina.evaluate(() => {
        const e = document.activeElement as HTMLElement;
        const r = e.getBoundingClientRect();
        const s = getComputedStyle(e);
        const anillo = parseFloat(s.outlineWidth) + Math.max(0, parseFloat(s.outlineOffset));
        return {
          id: e.id,
          anillo: s.outlineStyle !== "none" && parseFloat(s.outlineWidth) >= 2,
          dentro: r.left - anillo >= -0.5 && r.top - anillo >= -0.5 && r.right + anillo <= innerWidth + 0.5 && r.bottom + anillo <= innerHeight + 0.5,
        };
      });
      if (!foco.id.length || foco.id === "mapa") continue;
      vistos.add(foco.id);
      expect(foco, `focus on ${foco.id}`).toMatchObject({ anillo: true, dentro: true });
    }
    expect(vistos.size).toBeGreaterThan(3);
  });

  test("the customisation panel fits its dialog: no sideways scroll, no label cut or covered", async () => {
    await ponerTamano(t);
    await pagina.evaluate(() => document.getElementById("elegir")!.click());
    await pagina.waitForFunction(() => (document.getElementById("manual") as HTMLDialogElement).open);
    try {
      const r = await pagina.evaluate(() => {
        const d = document.getElementById("manual")!;
        const caja = d.getBoundingClientRect();
        const cortados: string[] = [];
        for (const b of d.querySelectorAll<HTMLElement>("#personalizar button, #personalizar label")) {
          if (b.getClientRects().length === 0) continue;
          const rb = b.getBoundingClientRect();
          if (b.scrollWidth > b.clientWidth + 1 || rb.left < caja.left || rb.right > caja.right) cortados.push(b.textContent!.trim());
          // the check badge of a pressed choice keeps off its label
          const insignia = getComputedStyle(b, "::after");
          const texto = b.querySelector(":scope > span");
          if (insignia.content !== "none" && insignia.content !== "normal" && texto) {
            const rt = texto.getBoundingClientRect();
            const ix = rb.right - parseFloat(insignia.right) - parseFloat(insignia.width);
            const iy = rb.top + parseFloat(insignia.top);
            const solapa =
              Math.min(rt.right, ix + parseFloat(insignia.width)) - Math.max(rt.left, ix) > 0.5 &&
              Math.min(rt.bottom, iy + parseFloat(insignia.height)) - Math.max(rt.top, iy) > 0.5;
            if (solapa) cortados.push(`badge over ${texto.textContent}`);
          }
        }
        return {
          lateral: d.scrollWidth - d.clientWidth,
          cortados,
          dentro: caja.left >= 0 && caja.right <= innerWidth && caja.top >= 0 && caja.bottom <= innerHeight,
          ancho: caja.width,
        };
      });
      expect(r.lateral).toBeLessThanOrEqual(0);
      expect(r.cortados).toEqual([]);
      expect(r.dentro).toBe(true);
      expect(r.ancho).toBeLessThanOrEqual(Math.min(586, t.ancho * 0.95) + 0.5);
    } finally {
      await pagina.keyboard.press("Escape");
    }
  });

  test("every panel fits its dialog, its title clear of the close button", async () => {
    await ponerTamano(t);
    for (const boton of ["como", "grupo", "azar", "elegir"]) {
      await pagina.evaluate((b) => document.getElementById(b)!.click(), boton);
      await pagina.waitForFunction(() => (document.getElementById("manual") as HTMLDialogElement).open);
      const r = await pagina.evaluate(() => {
        const d = document.getElementById("manual")!;
        const caja = d.getBoundingClientRect();
        // the close button keeps off the panel's title
        const titulo = [...d.querySelectorAll("h1")].find((h) => h.getClientRects().length > 0)!;
        const t = document.createRange();
        t.selectNodeContents(titulo);
        const letras = [...t.getClientRects()];
        const x = document.getElementById("cerrar")!.getBoundingClientRect();
        const tapado = letras.some(
          (l) => Math.min(l.right, x.right) - Math.max(l.left, x.left) > 0.5 && Math.min(l.bottom, x.bottom) - Math.max(l.top, x.top) > 0.5,
        );
        return {
          lateral: d.scrollWidth - d.clientWidth,
          ancho: caja.width,
          tapado,
          dentro: caja.left >= 0 && caja.right <= innerWidth && caja.bottom <= innerHeight,
        };
      });
      await pagina.keyboard.press("Escape");
      await pagina.waitForFunction(() => !(document.getElementById("manual") as HTMLDialogElement).open);
      expect(r, boton).toMatchObject({ lateral: 0, dentro: true, tapado: false });
      expect(r.ancho, boton).toBeLessThanOrEqual(Math.min(boton === "elegir" ? 586 : 470, t.ancho * 0.95) + 0.5);
    }
  });
});

describe.each(tamanos.filter((t) => !t.escritorio).map((t) => [nombre(t), t] as const))("the duel at %s", (_, t) => {
  test("scoreboard, menu, pad and the six actions stay apart, whole and inside the window", async () => {
    await ponerTamano(t);
    await pagina.evaluate(() => document.getElementById("elegir")!.click());
    await pagina.evaluate(() => document.getElementById("entrenar")!.click());
    await pagina.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open);
    try {
      await pagina.keyboard.press("Enter");
      await pagina.waitForFunction(() => !document.getElementById("jugadas")!.hidden);
      const r = await pagina.evaluate(() => {
        const piezas: { que: string; x: number; y: number; der: number; abajo: number }[] = [];
        const cortadas: string[] = [];
        for (const e of document.querySelectorAll<HTMLElement>("#jugadas > button, #direccionDuelo, #menuDuelo > button, #marcadorDuelo > *")) {
          if (e.getClientRects().length === 0) continue;
          const b = e.getBoundingClientRect();
          piezas.push({ que: e.id || e.className || e.tagName, x: b.left, y: b.top, der: b.right, abajo: b.bottom });
          const palabra = e.querySelector(":scope > span");
          if (palabra && palabra.getClientRects().length && palabra.scrollWidth > e.clientWidth) cortadas.push(e.id);
        }
        return { piezas, cortadas };
      });
      expect(choques(r.piezas)).toEqual([]);
      expect(r.cortadas).toEqual([]);
      const fuera = r.piezas.filter((p) => p.x < -0.5 || p.y < -0.5 || p.der > t.ancho + 0.5 || p.abajo > t.alto + 0.5);
      expect(fuera.map((p) => p.que)).toEqual([]);
    } finally {
      await pagina.evaluate(() => document.getElementById("finPractica")!.click());
      await pagina.waitForFunction(() => !(document.getElementById("encuentro") as HTMLDialogElement).open);
      await pagina.keyboard.press("Escape");
    }
  });
});

test("with reduced motion the controls, the notice and the hint fade without a transition", async () => {
  const contexto = await juego.navegador.newContext({ viewport: { width: 1240, height: 698 }, reducedMotion: "reduce" });
  try {
    const p = await contexto.newPage();
    await p.goto(juego.sitio.url);
    await p.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
    const duraciones = async (pag: Page) =>
      pag.evaluate(() =>
        ["#mandos", "#aviso", "#inicio", "#rapido .perilla", "#guiaPaseo"].map((s) => {
          const e = document.querySelector(s)!;
          const est = getComputedStyle(e);
          const after = getComputedStyle(e, "::after");
          return [s, est.transitionDuration, after.transitionDuration, est.animationName].join(" ");
        }),
      );
    expect(await duraciones(p)).toEqual([
      "#mandos 0s 0s none",
      "#aviso 0s 0s none",
      "#inicio 0s 0s none",
      "#rapido .perilla 0s 0s none",
      "#guiaPaseo 0s 0s none",
    ]);
    // and without the preference they move
    const normales = await duraciones(pagina);
    expect(normales.filter((d) => d.includes(" 0s 0s none"))).toEqual([]);
  } finally {
    await contexto.close();
  }
});
