// The 3D arena in chromium's software WebGL 2: it draws, it moves with the
// fighters, the same record gives the same picture, it releases what it made,
// and without WebGL 2 the 2D painter takes its place. The pictures of every
// phase are kept in build/arena3d for looking at.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { abrirNavegador, guionDePrueba, servirDocumento, sinWebgl2, type Sitio } from "./apoyo";
import { pixelesDePng } from "./png";

const carpeta = join(__dirname, "..", "..", "build", "arena3d");
let navegador: Browser;
let sitio: Sitio;

beforeAll(async () => {
  const codigo = await guionDePrueba(`
    import { Cnosos } from "./game/rules";
    import { Ruinas } from "./game/ruinas";
    import { crearMotor } from "./game/ruinas/arena3d/motor";
    import { rigHeroe } from "./game/ruinas/luchadores/heroe";
    import { rigMinotauro } from "./game/ruinas/luchadores/minotauro";
    const c = document.getElementById("c");
    let arena = null;
    function abrir(figura, ancho, alto) {
      arena?.destruir();
      c.style.width = ancho + "px";
      c.style.height = alto + "px";
      arena = Ruinas.crear(c, figura);
    }
    // a made-up record: a fresh duel with the changes given
    function registro(cambios) {
      const d = Cnosos.nueva(5);
      Object.assign(d, { modo: "lucha" }, cambios.d ?? {});
      Object.assign(d.h, cambios.h ?? {});
      Object.assign(d.b, cambios.b ?? {});
      return d;
    }
    function dibujar(cambios, tiempo) {
      arena.dibujar(registro(cambios), tiempo, false);
    }
    // a short scripted fight: walk in, cut, guard
    function pelear(pasos) {
      const d = Cnosos.nueva(7);
      d.modo = "lucha";
      let t = 1;
      for (let k = 0; k < pasos; k++) {
        Cnosos.paso(d, k % 40 < 12 ? 2 : k % 9 === 0 ? 16 : 0);
        if (k % 3 === 0) arena.dibujar(d, (t += 0.05), false);
      }
      return d.modo;
    }
    function lienzos() {
      return [...c.querySelectorAll("canvas")].map((l) => l.className);
    }
    // what one bare engine holds, before and after its release
    function memoria() {
      const l = document.createElement("canvas");
      l.width = 640; l.height = 360;
      document.body.append(l);
      const m = crearMotor(l, rigHeroe(true), rigMinotauro());
      if (!m) return null;
      const d = registro({});
      const w = { juntas: Array.from({ length: 12 }, () => new Float64Array([1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1])) };
      const cam = { pos: new Float64Array([0, 3, 8]), mira: new Float64Array([0, 1.4, 0]), fov: 0.7 };
      m.pintar(cam, d, 1, 640, 360, w, w);
      const antes = m.memoria();
      m.destruir();
      const despues = m.memoria();
      return { antes, despues, enPagina: m.lienzo.isConnected };
    }
    // the 3D context taken away, as a driver reset would
    function perder() {
      const gl = c.querySelector("canvas.arenaDuelo").getContext("webgl2");
      gl.getExtension("WEBGL_lose_context").loseContext();
    }
    window.prueba = { abrir, dibujar, pelear, lienzos, memoria, perder };
  `);
  const html = `<!doctype html><meta charset="utf-8"><body style="margin:0;background:#000"><div id="c" style="position:relative"></div><script>${codigo}</script>`;
  sitio = await servirDocumento(Buffer.from(html));
  navegador = await abrirNavegador();
  mkdirSync(carpeta, { recursive: true });
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

type Cambios = { d?: Record<string, unknown>; h?: Record<string, unknown>; b?: Record<string, unknown> };
interface Prueba {
  abrir(figura: string, ancho: number, alto: number): void;
  dibujar(c: Cambios, tiempo: number): void;
  pelear(pasos: number): string;
  lienzos(): string[];
  perder(): void;
  memoria(): { antes: Record<string, number>; despues: Record<string, number>; enPagina: boolean } | null;
}

async function pagina(ancho: number, alto: number, sinWebgl = false): Promise<Page> {
  const p = await (await navegador.newContext({ viewport: { width: ancho, height: alto } })).newPage();
  if (sinWebgl) {
    await p.addInitScript(sinWebgl2);
  }
  await p.goto(sitio.url);
  return p;
}

const en = <T>(p: Page, f: (w: Prueba, a: any) => T, a?: unknown) =>
  p.evaluate(([fuente, arg]) => new Function("w", "a", `return (${fuente})(w, a)`)((window as any).prueba, arg), [
    f.toString(),
    a,
  ] as const) as Promise<T>;

/** Distinct colours and the mean brightness of a screenshot of the arena. */
function medir(png: Buffer): { colores: number; brillo: number } {
  const px = pixelesDePng(png).datos;
  const vistos = new Set<number>();
  let suma = 0;
  for (let i = 0; i < px.length; i += 4) {
    vistos.add((px[i]! >> 3) * 1024 + (px[i + 1]! >> 3) * 32 + (px[i + 2]! >> 3));
    suma += px[i]! + px[i + 1]! + px[i + 2]!;
  }
  return { colores: vistos.size, brillo: suma / (3 * (px.length / 4)) };
}

const fases: [string, Cambios][] = [
  ["listo", { d: { modo: "listo" } }],
  ["lucha", { d: { t: 300 }, h: { x: -0.6, z: 0.4, accion: "tajo", f: 8, largo: 22 }, b: { x: 1.2, z: -0.2 } }],
  ["sismo", { d: { t: 400 }, b: { accion: "sismo", f: 10, inicio: 30, largo: 60 } }],
  ["cuernos", { d: { t: 420 }, b: { accion: "cuernos", f: 8, inicio: 30, largo: 70, a: -1.6 } }],
  ["trueno", { d: { t: 500 }, h: { accion: "trueno", f: 20, largo: 60 } }],
  ["furioso", { d: { t: 600, furioso: true } }],
  ["parada", { d: { t: 640 }, h: { parada: 8, cubre: 3 } }],
  ["detras", { d: { t: 660 }, h: { x: 0.3, z: -1.6 }, b: { x: 0.1, z: 0.2 } }],
  ["victoria", { d: { t: 700, fin: 60, vigor: 0 } }],
  ["derrota", { d: { t: 700, fin: 60, vida: 0 } }],
];

describe("the 3D arena draws the duel", () => {
  test.each([
    [1240, 698],
    [520, 293],
  ])(
    "at %i × %i every phase is drawn on the 3D canvas under the overlay",
    async (ancho, alto) => {
      const p = await pagina(ancho, alto);
      await en(p, (w, a) => w.abrir("griego", a[0], a[1]), [ancho, alto]);
      expect(await en(p, (w) => w.lienzos())).toEqual(["arenaDuelo", "capaDuelo"]);
      let tiempo = 1;
      for (const [nombre, cambios] of fases) {
        // the camera eases towards each phase over a few frames
        await en(
          p,
          (w, a) => {
            for (let k = 0; k < 8; k++) w.dibujar(a.c, a.t + k * 0.12);
          },
          { c: cambios, t: tiempo },
        );
        tiempo += 2;
        const png = await p.screenshot({ path: join(carpeta, `${nombre}-${ancho}.png`) });
        const m = medir(png);
        // a real picture: many colours, neither black nor washed out
        expect(m.colores, nombre).toBeGreaterThan(150);
        expect(m.brillo, nombre).toBeGreaterThan(20);
        expect(m.brillo, nombre).toBeLessThan(220);
      }
      await p.context().close();
    },
    180_000,
  );

  test("pixels change while the fighters move; the same record and time give the same picture", async () => {
    const p = await pagina(640, 360);
    await en(p, (w) => w.abrir("", 640, 360));
    const quieto: Cambios = { d: { t: 300 }, h: { x: -1.2, z: 0.3 }, b: { x: 1.4, z: -0.3 } };
    const movido: Cambios = {
      d: { t: 300 },
      h: { x: 0.2, z: 0.9, accion: "tajo", f: 9, largo: 22 },
      b: { x: 1.4, z: -0.3, accion: "hacha", f: 20, inicio: 18, largo: 40 },
    };
    // the camera eases: settle it on each record before taking the picture
    const foto = async (c: Cambios) => {
      for (let k = 0; k < 40; k++) await en(p, (w, a) => w.dibujar(a.c, 10 + a.k * 0.1), { c, k });
      await en(p, (w, a) => w.dibujar(a, 14.5), c);
      return p.screenshot();
    };
    const a = await foto(quieto);
    const b = await foto(movido);
    expect(a.equals(b)).toBe(false);
    await en(p, (w) => w.abrir("", 640, 360));
    const c = await foto(quieto);
    expect(c.equals(a)).toBe(true);
    await p.context().close();
  });

  test("a whole scripted fight draws frame after frame", async () => {
    const p = await pagina(640, 360);
    await en(p, (w) => w.abrir("", 640, 360));
    const errores: string[] = [];
    p.on("pageerror", (e) => errores.push(String(e)));
    await en(p, (w) => w.pelear(900));
    expect(errores).toEqual([]);
    expect(await en(p, (w) => w.lienzos())).toEqual(["arenaDuelo", "capaDuelo"]);
    await p.context().close();
  });
});

describe("resources", () => {
  test("destroying the engine releases every geometry, texture and material and removes its canvas", async () => {
    const p = await pagina(640, 360);
    const m = await en(p, (w) => w.memoria());
    expect(m).not.toBeNull();
    // the processor draws each fighter as one mesh: still a dozen geometries
    expect(m!.antes.geometrias).toBeGreaterThan(10);
    expect(m!.antes.texturas).toBeGreaterThan(0);
    expect(m!.despues).toEqual({ geometrias: 0, texturas: 0, programas: 0, registro: 0 });
    expect(m!.enPagina).toBe(false);
    await p.context().close();
  });

  test("opening and closing many arenas keeps no WebGL context alive", async () => {
    const p = await pagina(640, 360);
    const avisos: string[] = [];
    p.on("console", (m) => avisos.push(m.text()));
    for (let k = 0; k < 20; k++) {
      await en(p, (w) => w.abrir("griego", 640, 360));
      await en(p, (w) => w.dibujar({}, 3));
    }
    // after twenty arenas a fresh one still gets its own context and draws
    expect(await en(p, (w) => w.lienzos())).toEqual(["arenaDuelo", "capaDuelo"]);
    expect(avisos.filter((t) => /too many active webgl contexts/i.test(t))).toEqual([]);
    await p.context().close();
    // twenty arenas compile their programs twenty times: minutes on a busy software renderer
  }, 180_000);
});

describe("without WebGL 2", () => {
  test("a lost context hands the arena to the 2D painter, which draws on", async () => {
    const p = await pagina(640, 360);
    await en(p, (w) => w.abrir("griego", 640, 360));
    await en(p, (w) => w.dibujar({ d: { t: 300 } }, 3));
    await en(p, (w) => w.perder());
    // the loss arrives as an event
    await p.waitForTimeout(200);
    await en(p, (w) => w.dibujar({ d: { t: 310 } }, 4));
    const plano = await p.evaluate(() => !!(document.querySelector("#c canvas.arenaDuelo") as HTMLCanvasElement).getContext("2d"));
    expect(plano).toBe(true);
    expect(await en(p, (w) => w.lienzos())).toEqual(["arenaDuelo", "capaDuelo"]);
    const m = medir(await p.screenshot());
    expect(m.colores).toBeGreaterThan(150);
    expect(await en(p, (w) => w.pelear(300))).not.toBe("");
    await p.context().close();
  });

  test("the 2D painter draws the arena and the fight goes on", async () => {
    const p = await pagina(640, 360, true);
    await en(p, (w) => w.abrir("", 640, 360));
    await en(p, (w) => w.dibujar({ d: { t: 300 } }, 3));
    const m = medir(await p.screenshot({ path: join(carpeta, "respaldo.png") }));
    expect(m.colores).toBeGreaterThan(150);
    expect(await en(p, (w) => w.pelear(600))).not.toBe("");
    expect(await en(p, (w) => w.lienzos())).toEqual(["arenaDuelo", "capaDuelo"]);
    await p.context().close();
  });
});
