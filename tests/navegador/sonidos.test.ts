// The sounds in the real document: no output before the player's first
// gesture, the switch that silences at once and is remembered, and the
// output asleep when idle or hidden. A spy on AudioContext records every
// context made and every buffer played.
import { afterEach, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirJuego, type Juego } from "./apoyo";
import { abrirJuegoConModulos } from "./juego-con-modulos";

const espia = () => {
  const w = window as any;
  const registro = {
    contextos: [] as AudioContext[],
    fuentes: [] as { segundos: number; velocidad: number; hz: number; t: number }[],
    cambios: [] as { estado: string; t: number }[],
    gestos: [] as number[],
    // when each context began to be made, and the first frame after each gesture
    creados: [] as number[],
    cuadros: [] as number[],
    // idle callbacks asked for and not yet run (the effects made ahead wait in them)
    enReposo: 0,
  };
  addEventListener(
    "keydown",
    () => {
      registro.gestos.push(performance.now());
      requestAnimationFrame(() => registro.cuadros.push(performance.now()));
    },
    true,
  );
  w.audio = registro;
  const pedirReposo = w.requestIdleCallback;
  w.requestIdleCallback = (accion: IdleRequestCallback, opciones?: IdleRequestOptions) => {
    registro.enReposo++;
    return pedirReposo((d: IdleDeadline) => {
      registro.enReposo--;
      accion(d);
    }, opciones);
  };
  const Original = w.AudioContext;
  if (!Original) return;
  w.AudioContext = class extends Original {
    constructor(...a: unknown[]) {
      registro.creados.push(performance.now());
      super(...a);
      registro.contextos.push(this as unknown as AudioContext);
      this.addEventListener("statechange", () => registro.cambios.push({ estado: this.state, t: performance.now() }));
    }
    createBufferSource() {
      const fuente = super.createBufferSource();
      const empezar = fuente.start.bind(fuente);
      fuente.start = (...a: unknown[]) => {
        registro.fuentes.push({
          segundos: fuente.buffer.length / fuente.buffer.sampleRate,
          velocidad: fuente.playbackRate.value,
          hz: fuente.buffer.sampleRate,
          t: performance.now(),
        });
        return empezar(...a);
      };
      return fuente;
    }
  };
};

let juego: Juego | null = null;

afterEach(async () => {
  await juego?.cerrar();
  juego = null;
});

async function abrir(): Promise<Page> {
  juego = await abrirJuego({ antes: async (p) => void (await p.addInitScript(espia)) });
  return juego.pagina;
}

const registro = (p: Page) =>
  p.evaluate(() => {
    const a = (window as any).audio;
    return { contextos: a.contextos.map((c: AudioContext) => c.state), fuentes: a.fuentes.map((f: any) => f.segundos) };
  });

const ultimoEstado = (p: Page) => p.evaluate(() => (window as any).audio.contextos.at(-1)?.state ?? "ninguno");

async function esperarEstado(p: Page, estado: string, ms = 5000): Promise<void> {
  await p.waitForFunction((e) => (window as any).audio.contextos.at(-1)?.state === e, estado, { timeout: ms, polling: 50 });
}

const boton = (p: Page) =>
  p.evaluate(() => {
    const b = document.getElementById("sonido")!;
    return { marcado: b.getAttribute("aria-checked"), pista: b.dataset.pista, icono: b.querySelector("use")?.getAttribute("href") };
  });

async function finDeLaCuenta(p: Page): Promise<void> {
  await p.waitForSelector("#cuenta", { state: "hidden", timeout: 20_000 });
}

describe("the first gesture", () => {
  test("no output exists until the player presses a key or the pointer; then it runs", async () => {
    const p = await abrir();
    await p.waitForTimeout(400);
    expect((await registro(p)).contextos).toEqual([]);
    await p.keyboard.press("Shift");
    await esperarEstado(p, "running");
    expect((await registro(p)).contextos).toHaveLength(1);
    // making it blocks the page a while: not before the frame that answers the gesture
    const { creados, cuadros } = await p.evaluate(() => (window as any).audio);
    expect(creados[0]).toBeGreaterThan(cuadros[0]);
    await p.mouse.click(620, 360);
    expect((await registro(p)).contextos).toHaveLength(1);
  });

  test("a step plays the step sound at a varied rate; the lantern plays its own", async () => {
    const p = await abrir();
    await finDeLaCuenta(p);
    const antes = await p.evaluate(() => JSON.parse(localStorage.getItem("quelmar.bosque.1")!).pos);
    await p.keyboard.press("ArrowRight");
    await p.waitForFunction((a) => JSON.parse(localStorage.getItem("quelmar.bosque.1")!).pos !== a, antes, { timeout: 5000 });
    await p.keyboard.press("l");
    await p.waitForFunction(() => (window as any).audio.fuentes.length >= 2, undefined, { timeout: 5000 });
    const fuentes = await p.evaluate(() => (window as any).audio.fuentes);
    expect(fuentes[0].segundos).toBeCloseTo(0.123, 3);
    expect(fuentes[0].velocidad).toBeGreaterThanOrEqual(0.86);
    expect(fuentes[0].velocidad).toBeLessThanOrEqual(1.13);
    // the lantern off: "cerrar", at its own rate
    expect(fuentes.at(-1)).toMatchObject({ segundos: expect.closeTo(0.21, 3), velocidad: 1 });
  });

  test("a first gesture that flashes plays the flash made ahead; the output's rate is kept for the next visit", async () => {
    const p = await abrir();
    await finDeLaCuenta(p);
    expect(await p.evaluate(() => localStorage.getItem("varnoth.sonidos.hz"))).toBeNull();
    // a loaded machine has fewer idle moments: the claim is about a flash already made
    await p.waitForFunction(() => (window as any).audio.enReposo === 0, undefined, { timeout: 30_000 });
    await p.keyboard.press("f");
    await p.waitForFunction(() => (window as any).audio.fuentes.length >= 1, undefined, { timeout: 5000 });
    const [flash] = await p.evaluate(() => (window as any).audio.fuentes);
    const hz = await p.evaluate(() => (window as any).audio.contextos[0].sampleRate);
    expect(flash).toMatchObject({ segundos: expect.closeTo(0.724, 3), velocidad: 1 });
    // made before the output existed, at the rate guessed for a first visit
    expect(flash.hz).toBe(48000);
    expect(await p.evaluate(() => localStorage.getItem("varnoth.sonidos.hz"))).toBe(String(hz));
    await p.reload();
    await p.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
    await finDeLaCuenta(p);
    await p.keyboard.press("f");
    await p.waitForFunction(() => (window as any).audio.fuentes.length >= 1, undefined, { timeout: 5000 });
    expect((await p.evaluate(() => (window as any).audio.fuentes))[0].hz).toBe(hz);
  });
});

describe("the sound switch", () => {
  test("clicking the switch first makes no output at all", async () => {
    const p = await abrir();
    await p.click("#sonido");
    expect(await boton(p)).toEqual({ marcado: "false", pista: "Activar efectos", icono: "#silencio" });
    await p.keyboard.press("ArrowRight");
    await p.mouse.click(620, 360);
    await p.waitForTimeout(300);
    expect((await registro(p)).contextos).toEqual([]);
  });

  test("off closes the output at once and stays off after a reload; on again plays the button", async () => {
    const p = await abrir();
    await finDeLaCuenta(p);
    await p.keyboard.press("ArrowRight");
    await esperarEstado(p, "running");
    await p.click("#sonido");
    await esperarEstado(p, "closed", 2000);
    expect(await p.evaluate(() => localStorage.getItem("varnoth.sonidos"))).toBe("no");
    expect(await p.evaluate(() => document.activeElement?.id)).toBe("mapa");
    const callado = (await registro(p)).fuentes.length;
    for (const tecla of ["ArrowLeft", "l", "l", "f"]) await p.keyboard.press(tecla);
    await p.waitForTimeout(400);
    expect(await registro(p)).toEqual({ contextos: ["closed"], fuentes: expect.any(Array) });
    expect((await registro(p)).fuentes).toHaveLength(callado);

    await p.reload();
    await p.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
    expect(await boton(p)).toEqual({ marcado: "false", pista: "Activar efectos", icono: "#silencio" });
    await p.keyboard.press("ArrowRight");
    await p.mouse.click(620, 360);
    await p.waitForTimeout(300);
    expect((await registro(p)).contextos).toEqual([]);

    await p.click("#sonido");
    await esperarEstado(p, "running");
    expect(await boton(p)).toEqual({ marcado: "true", pista: "Silenciar efectos", icono: "#altavoz" });
    expect((await registro(p)).fuentes).toEqual([expect.closeTo(0.07, 3)]);
    expect(await p.evaluate(() => localStorage.getItem("varnoth.sonidos"))).toBe("si");
  });

  test.each([
    { guardado: "no", marcado: "false" },
    { guardado: "si", marcado: "true" },
    { guardado: "", marcado: "true" },
    { guardado: "NO", marcado: "true" },
    { guardado: null, marcado: "true" },
  ])("stored $guardado shows the switch as $marcado", async ({ guardado, marcado }) => {
    juego = await abrirJuego({
      antes: async (p) => {
        await p.addInitScript((v) => {
          if (v === null) localStorage.removeItem("varnoth.sonidos");
          else localStorage.setItem("varnoth.sonidos", v);
        }, guardado);
      },
    });
    expect((await boton(juego.pagina)).marcado).toBe(marcado);
  });
});

describe("sleep", () => {
  test("the output sleeps 2.4 s after the last gesture and wakes on the next", async () => {
    const p = await abrir();
    await p.keyboard.press("Shift");
    await esperarEstado(p, "running");
    await esperarEstado(p, "suspended", 6000);
    // measured in the page: from the key press to the context's change of state
    const dormido = await p.evaluate(() => {
      const a = (window as any).audio;
      return a.cambios.at(-1).t - a.gestos.at(-1);
    });
    expect(dormido).toBeGreaterThanOrEqual(2390);
    expect(dormido).toBeLessThan(3500);
    await p.keyboard.press("Shift");
    await esperarEstado(p, "running");
  });

  test("an effect without a gesture wakes the output and keeps it awake for 2.4 s more", async () => {
    const j = await abrirJuegoConModulos({}, async (p) => void (await p.addInitScript(espia)));
    try {
      const p = j.pagina;
      await p.keyboard.press("Shift");
      await esperarEstado(p, "running");
      await esperarEstado(p, "suspended", 6000);
      // the game's own callers play effects from the frame, between gestures
      await p.evaluate(() => (window as any).mapa.sonidos.emitir("olimpo"));
      await esperarEstado(p, "running");
      await p.waitForTimeout(1500);
      await p.evaluate(() => (window as any).mapa.sonidos.emitir("pisada"));
      await esperarEstado(p, "suspended", 6000);
      const r = await p.evaluate(() => {
        const a = (window as any).audio;
        return { fuente: a.fuentes.at(-1), dormido: a.cambios.at(-1) };
      });
      expect(r.fuente.segundos).toBeCloseTo(0.28, 3);
      expect(r.dormido.t - r.fuente.t).toBeGreaterThanOrEqual(2350);
      expect(r.dormido.t - r.fuente.t).toBeLessThan(3500);
    } finally {
      await j.cerrar();
    }
  });

  test("hiding the page puts the output to sleep at once, and effects stay silent while hidden", async () => {
    const p = await abrir();
    await finDeLaCuenta(p);
    await p.keyboard.press("Shift");
    await esperarEstado(p, "running");
    await p.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await esperarEstado(p, "suspended", 1000);
    const antes = (await registro(p)).fuentes.length;
    await p.keyboard.press("l");
    await p.waitForTimeout(300);
    expect(await ultimoEstado(p)).toBe("suspended");
    expect((await registro(p)).fuentes).toHaveLength(antes);

    await p.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: false, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await p.keyboard.press("l");
    await esperarEstado(p, "running");
    await p.evaluate(() => dispatchEvent(new PageTransitionEvent("pagehide")));
    await esperarEstado(p, "suspended", 1000);
  });
});
