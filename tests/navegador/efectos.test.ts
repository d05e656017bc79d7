// The local effects in the running game: each one draws at its point or at
// the game area's edge, leaves the map as it was once it ends, keeps to what
// the lantern shows, and the farewell holds the keys while a defeat shows.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { raiz } from "./apoyo";
import { abrirJuegoConModulos, type JuegoConModulos } from "./juego-con-modulos";
import { colorEn, pixelesDePng } from "./png";

const carpeta = join(raiz, "build", "efectos");
let normal: JuegoConModulos;
let quieto: JuegoConModulos;

// Helpers in the page. The live frame keeps drawing the game; the checks draw
// the effects again on a copy of the map, at chosen times, so they are exact.
const ayudas = () => {
  const w = window as any;
  w.efectos = w.mapa.efectos;
  w.partida = () => w.marco.partida();
  /** Runs `accion` with the clock at `t`, as if the effect had started then. */
  w.conReloj = (t: number, accion: () => void) => {
    const real = performance.now;
    Object.defineProperty(performance, "now", { value: () => t, configurable: true });
    try {
      accion();
    } finally {
      Object.defineProperty(performance, "now", { value: real, configurable: true });
    }
  };
  w.base = () => {
    const c = document.createElement("canvas");
    c.width = 1672;
    c.height = 941;
    const g = c.getContext("2d")!;
    g.drawImage(document.getElementById("terreno") as HTMLCanvasElement, 0, 0);
    g.drawImage(document.getElementById("vida") as HTMLCanvasElement, 0, 0);
    return c;
  };
  /** The map with the effects drawn over it at time t; its context's state after drawing. */
  w.cuadro = (base: HTMLCanvasElement, t: number, s: number) => {
    const c = document.createElement("canvas");
    c.width = 1672;
    c.height = 941;
    const g = c.getContext("2d")!;
    g.drawImage(base, 0, 0);
    w.efectos.dibujar(g, t, s);
    const m = g.getTransform();
    const estado = { alfa: g.globalAlpha, mezcla: g.globalCompositeOperation, identidad: m.isIdentity };
    return { c, estado };
  };
  /** How many pixels of the rectangle differ by more than 10 in a channel. */
  w.cambios = (a: HTMLCanvasElement, b: HTMLCanvasElement, x = 0, y = 0, ancho = 1672, alto = 941) => {
    const x0 = Math.max(0, Math.floor(x));
    const y0 = Math.max(0, Math.floor(y));
    const an = Math.min(1672 - x0, Math.ceil(ancho));
    const al = Math.min(941 - y0, Math.ceil(alto));
    if (an <= 0 || al <= 0) return 0;
    const da = a.getContext("2d")!.getImageData(x0, y0, an, al).data;
    const db = b.getContext("2d")!.getImageData(x0, y0, an, al).data;
    let n = 0;
    for (let k = 0; k < da.length; k += 4) {
      if (Math.abs(da[k]! - db[k]!) > 10 || Math.abs(da[k + 1]! - db[k + 1]!) > 10 || Math.abs(da[k + 2]! - db[k + 2]!) > 10) n++;
    }
    return n;
  };
};

async function preparar(pagina: Page): Promise<void> {
  await pagina.evaluate(ayudas);
  // the countdown shows the whole maze; the effects are checked in the dark maze after it
  await pagina.waitForSelector("#cuenta", { state: "hidden", timeout: 20_000 });
}

beforeAll(async () => {
  mkdirSync(carpeta, { recursive: true });
  [normal, quieto] = await Promise.all([abrirJuegoConModulos(), abrirJuegoConModulos({ reducedMotion: "reduce" })]);
  await Promise.all([preparar(normal.pagina), preparar(quieto.pagina)]);
});

afterAll(async () => {
  await Promise.all([normal?.cerrar(), quieto?.cerrar()]);
});

beforeEach(async () => {
  await Promise.all([normal, quieto].map((j) => j.pagina.evaluate(() => (window as any).efectos.limpiar())));
});

describe("map effects", () => {
  // `pico` is a moment near the effect's strongest; `zona` the square around
  // the point that must change, `alto` how far above the point to look.
  const casos = [
    { nombre: "altar", accion: "brillo", tipo: "altar", muerte: false, pico: 300, duracion: 1480, zona: 150, alto: 120 },
    { nombre: "ganar", accion: "brillo", tipo: "ganar", muerte: false, pico: 250, duracion: 1220, zona: 110, alto: 60 },
    { nombre: "perder", accion: "brillo", tipo: "perder", muerte: false, pico: 220, duracion: 1080, zona: 110, alto: 0 },
    { nombre: "rayo", accion: "lanzar", tipo: "rayo", muerte: false, pico: 60, duracion: 650, zona: 60, alto: 0 },
    { nombre: "craneo", accion: "lanzar", tipo: "minotauro", muerte: true, pico: 420, duracion: 1710, zona: 60, alto: 60 },
    { nombre: "rayo-mortal", accion: "lanzar", tipo: "rayo", muerte: true, pico: 300, duracion: 1710, zona: 60, alto: 40 },
  ];

  test.each(casos)("$nombre draws at the hero's point and leaves the map as it was", async (caso) => {
    const r = await normal.pagina.evaluate((caso) => {
      const w = window as any;
      const p = w.partida();
      const punto = p.puntos.get(p.pos);
      const s = p.tablero.s;
      const inicio = performance.now();
      w.conReloj(inicio, () => {
        if (caso.accion === "brillo") w.efectos.brillo(caso.tipo);
        else w.efectos.lanzar(caso.tipo, p.pos, caso.muerte);
      });
      const activo = w.efectos.activo();
      const base = w.base();
      const pico = w.cuadro(base, inicio + caso.pico, s);
      const zona = w.cambios(pico.c, base, punto.x - caso.zona, punto.y - caso.alto - caso.zona, 2 * caso.zona, 2 * caso.zona);
      // the bolt comes from above the map: its top rows change too
      const techo = w.cambios(pico.c, base, 0, 0, 1672, 30);
      // the effect's surroundings at twice their size, to look at
      const imagen = (() => {
        const c = document.createElement("canvas");
        [c.width, c.height] = [720, 720];
        const g = c.getContext("2d")!;
        g.imageSmoothingEnabled = false;
        g.drawImage(pico.c, punto.x - 180, punto.y - 240, 360, 360, 0, 0, 720, 720);
        return c.toDataURL("image/png");
      })();
      const despues = w.cuadro(base, inicio + caso.duracion, s);
      return {
        activo,
        zona,
        techo,
        imagen,
        estadoPico: pico.estado,
        resto: w.cambios(despues.c, base),
        estadoDespues: despues.estado,
        sigue: w.efectos.activo(),
      };
    }, caso);
    writeFileSync(join(carpeta, `${caso.nombre}.png`), Buffer.from(r.imagen.split(",")[1]!, "base64"));
    expect(r.activo).toBe(true);
    expect(r.zona).toBeGreaterThan(300);
    if (caso.tipo === "rayo") expect(r.techo).toBeGreaterThan(20);
    else expect(r.techo).toBe(0);
    for (const estado of [r.estadoPico, r.estadoDespues]) expect(estado).toEqual({ alfa: 1, mezcla: "source-over", identidad: true });
    expect(r.resto).toBe(0);
    expect(r.sigue).toBe(false);
  });

  test("a burst at a point the lantern does not show is not drawn; the edge glow still shows", async () => {
    const r = await normal.pagina.evaluate(() => {
      const w = window as any;
      const p = w.partida();
      const oscuro = [...p.puntos.keys()].find((id: number) => !p.visible(id));
      const base = w.base();
      const inicio = performance.now();
      w.conReloj(inicio, () => w.efectos.brillo("altar", oscuro));
      const enLaNiebla = { activo: w.efectos.activo(), cambios: w.cambios(w.cuadro(base, inicio + 300, p.tablero.s).c, base) };
      const bordes = document.querySelectorAll('#resplandor .destello[data-luz="altar"]').length;
      // the hero's own point with the lantern off is dark too
      p.luz = false;
      w.conReloj(inicio, () => w.efectos.brillo("ganar"));
      const sinLuz = w.efectos.activo();
      p.luz = true;
      // no point at all: only the edge
      w.efectos.brillo("perder", null);
      return { oscuro, enLaNiebla, bordes, sinLuz, sinPunto: w.efectos.activo(), todos: document.querySelectorAll("#resplandor .destello").length };
    });
    expect(r.oscuro).toBeTypeOf("number");
    expect(r.enLaNiebla).toEqual({ activo: false, cambios: 0 });
    expect(r.bordes).toBe(1);
    expect(r.sinLuz).toBe(false);
    expect(r.sinPunto).toBe(false);
    expect(r.todos).toBe(3);
  });

  test("a strike with neither a point nor a drawing position does nothing; a drawing position is enough", async () => {
    const r = await normal.pagina.evaluate(() => {
      const w = window as any;
      w.efectos.lanzar("rayo", 999_999);
      w.efectos.lanzar("rayo");
      const nada = w.efectos.activo();
      w.efectos.lanzar("rayo", undefined, false, { x: 1400, y: 500 });
      return { nada, figura: w.efectos.activo() };
    });
    expect(r).toEqual({ nada: false, figura: true });
  });
});

describe("edge glow", () => {
  const casos = [
    { tipo: "ganar", color: "rgb(34, 255, 148)", duracion: 1220 },
    { tipo: "perder", color: "rgb(255, 39, 63)", duracion: 1080 },
    { tipo: "altar", color: "rgb(39, 138, 255)", duracion: 1480 },
  ];
  test.each(casos)("$tipo lights the edge, keeps the board's middle clear and is removed when it ends", async ({ tipo, color, duracion }) => {
    const { pagina } = normal;
    const antes = await pagina.screenshot();
    const r = await pagina.evaluate(
      ({ tipo, duracion }) => {
        const w = window as any;
        w.efectos.brillo(tipo, null);
        const luz = document.querySelector<HTMLElement>(`#resplandor .destello[data-luz="${tipo}"]`)!;
        const [a] = luz.getAnimations();
        a!.pause();
        a!.currentTime = 0.1 * duracion;
        const t = a!.effect!.getTiming();
        return {
          color: getComputedStyle(luz).color,
          duracion: t.duration,
          curva: t.easing,
          picos: (a!.effect as KeyframeEffect).getKeyframes().map((k: any) => Number(k.opacity)),
        };
      },
      { tipo, duracion },
    );
    expect(r).toEqual({ color, duracion, curva: "ease-out", picos: [0, 1, 0.8, 0] });
    const pico = await pagina.screenshot();
    writeFileSync(join(carpeta, `borde-${tipo}.png`), pico);
    const [sin, con] = [pixelesDePng(antes), pixelesDePng(pico)];
    const distancia = (x: number, y: number) => Math.max(...colorEn(sin, x, y).map((v, k) => Math.abs(v - colorEn(con, x, y)[k]!)));
    // the middle of the board, and a band just inside the left and right edges of the game area
    const lecturas = { medio: distancia(620, 360), izquierda: distancia(30, 360), derecha: distancia(1210, 300) };
    expect(lecturas.izquierda).toBeGreaterThan(40);
    expect(lecturas.derecha).toBeGreaterThan(40);
    expect(lecturas.medio).toBeLessThan(16);
    await pagina.evaluate(() => document.getAnimations().forEach((a) => a.play()));
    await pagina.waitForFunction(() => !document.querySelector("#resplandor .destello"), undefined, { timeout: 5000 });
  });

  test("limpiar removes the glows still showing", async () => {
    const n = await normal.pagina.evaluate(() => {
      const w = window as any;
      w.efectos.brillo("ganar");
      w.efectos.brillo("altar");
      w.efectos.limpiar();
      return document.querySelectorAll("#resplandor .destello").length + (w.efectos.activo() ? 1 : 0);
    });
    expect(n).toBe(0);
  });
});

describe("farewell", () => {
  test("holds the keys until it fires, then runs its callback once", async () => {
    const { pagina } = normal;
    const inicio = await pagina.evaluate(() => {
      const w = window as any;
      w.despedidas = 0;
      w.efectos.despedir(() => w.despedidas++);
      return { pos: w.partida().pos, esperando: w.efectos.esperando() };
    });
    expect(inicio.esperando).toBe(true);
    for (const tecla of ["ArrowRight", "ArrowDown", "ArrowUp", "ArrowLeft"]) await pagina.keyboard.press(tecla);
    await pagina.waitForTimeout(300);
    expect(await pagina.evaluate(() => (window as any).partida().pos)).toBe(inicio.pos);
    await pagina.waitForFunction(() => !(window as any).efectos.esperando(), undefined, { timeout: 4000 });
    expect(await pagina.evaluate(() => (window as any).despedidas)).toBe(1);
  });

  test("limpiar cancels a pending farewell without running it", async () => {
    const r = await normal.pagina.evaluate(async () => {
      const w = window as any;
      w.despedidas = 0;
      w.efectos.despedir(() => w.despedidas++);
      w.efectos.limpiar();
      const esperando = w.efectos.esperando();
      await new Promise((hecho) => setTimeout(hecho, 2000));
      return { esperando, despedidas: w.despedidas };
    });
    expect(r).toEqual({ esperando: false, despedidas: 0 });
  });
});

describe("reduced motion", () => {
  test("the glow is fainter and shorter, no burst is queued, the skull stays whole and in place", async () => {
    const r = await quieto.pagina.evaluate(() => {
      const w = window as any;
      const p = w.partida();
      w.efectos.brillo("altar");
      const [a] = document.querySelector<HTMLElement>('#resplandor .destello[data-luz="altar"]')!.getAnimations();
      const glow = {
        duracion: a!.effect!.getTiming().duration,
        picos: (a!.effect as KeyframeEffect).getKeyframes().map((k: any) => Number(k.opacity)),
      };
      const rafaga = w.efectos.activo();
      const base = w.base();
      const inicio = performance.now();
      w.conReloj(inicio, () => w.efectos.lanzar("minotauro", p.pos, true));
      const temprano = w.cuadro(base, inicio + 150, p.tablero.s).c;
      const tarde = w.cuadro(base, inicio + 870, p.tablero.s).c;
      const fin = w.cuadro(base, inicio + 880, p.tablero.s).c;
      return { glow, rafaga, dibujado: w.cambios(temprano, base), quieto: w.cambios(temprano, tarde), fin: w.cambios(fin, base) };
    });
    expect(r.glow.duracion).toBe(650);
    expect(r.glow.picos.map((v: number) => Math.round(v * 1000) / 1000)).toEqual([0, 0.39, 0.312, 0]);
    expect(r.rafaga).toBe(false);
    expect(r.dibujado).toBeGreaterThan(300);
    expect(r.quieto).toBe(0);
    expect(r.fin).toBe(0);
  });

  test("the farewell is shorter", async () => {
    const ms = await quieto.pagina.evaluate(
      () =>
        new Promise<number>((hecho) => {
          const inicio = performance.now();
          (window as any).efectos.despedir(() => hecho(performance.now() - inicio));
        }),
    );
    expect(ms).toBeGreaterThanOrEqual(890);
    expect(ms).toBeLessThan(1500);
  });
});
