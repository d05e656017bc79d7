// The 2D arena and its overlay, drawn from made-up duel records in every
// phase: the fighters must read as a hero and a minotaur, and each effect
// must put its light where and when it belongs. The pictures are kept in
// build/arena for looking at.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { abrirNavegador, guionDePrueba, servirDocumento, type Sitio } from "./apoyo";
import { pixelesDePng } from "./png";

const carpeta = join(__dirname, "..", "..", "build", "arena");
let navegador: Browser;
let sitio: Sitio;
let pagina: Page;

beforeAll(async () => {
  const codigo = await guionDePrueba(`
    import { Cnosos } from "./game/rules";
    import { Respaldo } from "./game/ruinas/arena/respaldo";
    import { Capa } from "./game/ruinas/arena/capa";
    import { nuevaCamara, moverCamara } from "./game/ruinas/arena/camara";
    import { avisosDe, nuevosAvisos } from "./game/ruinas/arena/avisos";
    import { rigHeroe, J } from "./game/ruinas/luchadores/heroe";
    import { rigMinotauro, M } from "./game/ruinas/luchadores/minotauro";
    import { nuevoMundo, situar, puntoEn } from "./game/ruinas/luchadores/mundo";
    import { nuevaPose, posarHeroe, posarMinotauro } from "./game/ruinas/luchadores/poses";
    import { proyectar } from "./game/ruinas/arena/proyeccion";
    const c = document.getElementById("c");
    const lienzo = document.createElement("canvas");
    lienzo.style.position = "absolute";
    c.append(lienzo);
    const pintor = new Respaldo(lienzo);
    pintor.ajustar(1240, 698);
    const capa = new Capa(c);
    const camara = nuevaCamara();
    const avisos = nuevosAvisos();
    let figura = "";
    let rigs;
    // draws a record (and any earlier records of the same fight, for the trails)
    function dibujar(registros, opciones = {}) {
      const griego = opciones.griego === true;
      if (!rigs || figura !== String(griego)) {
        figura = String(griego);
        const h = rigHeroe(griego), b = rigMinotauro();
        rigs = { h, b, wh: nuevoMundo(h), wb: nuevoMundo(b), ph: nuevaPose(h.articulaciones.length), pb: nuevaPose(b.articulaciones.length) };
      }
      const reducido = opciones.reducido === true;
      let cajas;
      for (const d of registros) {
        const T = d.t / 60;
        const caidaB = d.fin > 0 && d.vida > 0 ? Math.min(1, d.fin / 62) : 0;
        const caidaH = d.fin > 0 && d.vida === 0 ? Math.min(1, d.fin / 62) : 0;
        situar(rigs.h, posarHeroe(d.h, T, caidaH, rigs.ph), rigs.wh);
        situar(rigs.b, posarMinotauro(d.b, T, caidaB, rigs.pb), rigs.wb);
        moverCamara(camara, d, T, 0.05, 1240 / 698, { reducido, respaldo: true, repeticion: false });
        pintor.pintar(camara, avisos, avisosDe(d, T, avisos), [{ rig: rigs.h, mundo: rigs.wh }, { rig: rigs.b, mundo: rigs.wb }]);
        capa.dibujar(1240, 698, d, rigs.wh, rigs.wb, pintor.proyector, T, reducido, 1240 / 698);
        // each fighter's box on the page: feet to the top of the head
        const caja = (w, junta, alto) => {
          const p = new Float64Array(3), q = new Float64Array(3);
          puntoEn(w, 0, 0, 0, 0, p);
          proyectar(pintor.proyector, p[0], 0, p[2], q);
          const pie = [q[0] * 1240 / pintor.ancho, q[1] * 698 / pintor.alto];
          proyectar(pintor.proyector, p[0], alto, p[2], q);
          const cima = q[1] * 698 / pintor.alto;
          const ancho = (pie[1] - cima) * 0.45;
          return { x: pie[0] - ancho / 2, y: cima, w: ancho, h: pie[1] - cima };
        };
        cajas = { heroe: caja(rigs.wh, J.raiz, 2.0), bestia: caja(rigs.wb, M.raiz, 3.0) };
      }
      return cajas;
    }
    function capaPixeles() {
      const g = capa.lienzo.getContext("2d");
      const datos = g.getImageData(0, 0, capa.lienzo.width, capa.lienzo.height).data;
      let luz = 0, cian = 0, naranja = 0, rojo = 0, chispas = 0;
      for (let i = 0; i < datos.length; i += 4) {
        const [r, gg, b, a] = [datos[i], datos[i + 1], datos[i + 2], datos[i + 3]];
        if (a < 10) continue;
        luz++;
        if (b > 150 && gg > 120 && r < 140) cian++;
        if (r > 200 && gg > 90 && gg < 190 && b < 90) naranja++;
        if (r > 150 && gg < 90 && b < 80) rojo++;
        if (r > 235 && gg > 225 && b > 170 && b < 235) chispas++;
      }
      return { luz, cian, naranja, rojo, chispas };
    }
    window.prueba = { Cnosos, dibujar, capaPixeles };
  `);
  const html = `<!doctype html><meta charset="utf-8"><body style="margin:0;background:#000"><div id="c" style="position:relative;width:1240px;height:698px"></div><script>${codigo}</script>`;
  sitio = await servirDocumento(Buffer.from(html));
  navegador = await abrirNavegador();
  pagina = await (await navegador.newContext({ viewport: { width: 1240, height: 698 } })).newPage();
  await pagina.goto(sitio.url);
  mkdirSync(carpeta, { recursive: true });
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

interface Caja {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** A made-up record: a fresh duel with the given changes to it, its hero and its minotaur. */
type Cambios = { d?: Record<string, unknown>; h?: Record<string, unknown>; b?: Record<string, unknown> };

function dibujar(cambios: Cambios[], opciones: { griego?: boolean; reducido?: boolean } = {}): Promise<{ heroe: Caja; bestia: Caja }> {
  return pagina.evaluate(
    ([lista, op]) => {
      const w = window as unknown as { prueba: { Cnosos: any; dibujar: (r: unknown[], o: unknown) => { heroe: Caja; bestia: Caja } } };
      const registros = lista.map((c) => {
        const d = w.prueba.Cnosos.nueva(5);
        Object.assign(d, { modo: "lucha" }, c.d ?? {});
        Object.assign(d.h, c.h ?? {});
        Object.assign(d.b, c.b ?? {});
        return d;
      });
      return w.prueba.dibujar(registros, op);
    },
    [cambios, opciones] as const,
  );
}

const luzDeCapa = () => pagina.evaluate(() => (window as unknown as { prueba: { capaPixeles: () => Record<string, number> } }).prueba.capaPixeles());

/** Counts the page's pixels inside a box that pass a colour test. */
async function contar(caja: Caja, prueba: "rojo" | "azul" | "cuerno" | "pelaje" | "borde"): Promise<number> {
  const png = await pagina.screenshot({
    clip: { x: Math.max(0, caja.x), y: Math.max(0, caja.y), width: Math.max(1, caja.w), height: Math.max(1, caja.h) },
  });
  const p = pixelesDePng(png).datos;
  const tipo = prueba;
  let n = 0;
  for (let i = 0; i < p.length; i += 4) {
    const r = p[i]!,
      gg = p[i + 1]!,
      b = p[i + 2]!;
    if (tipo === "rojo" && r > 110 && r > 2.2 * gg && r > 2 * b) n++;
    if (tipo === "azul" && b > 90 && b > 1.6 * r && b > 1.2 * gg) n++;
    if (tipo === "cuerno" && r > 200 && gg > 170 && b > 110 && b < 210) n++;
    if (tipo === "pelaje" && r > 60 && r < 190 && gg < 0.7 * r && b < 0.7 * r) n++;
    if (tipo === "borde" && r > 200 && gg > 100 && gg < 175 && b < 110) n++;
  }
  return n;
}

const foto = (nombre: string) => pagina.screenshot({ path: join(carpeta, `${nombre}.png`) });

describe("the fighters read as a hero and a minotaur", () => {
  test.each([
    ["viajero", false, "rojo"],
    ["griego", true, "azul"],
  ] as const)("before the fight, the %s in his colour and the horned minotaur", async (nombre, griego, color) => {
    const cajas = await dibujar([{ d: { modo: "listo" } }], { griego });
    await foto(`listo-${nombre}`);
    expect(await contar(cajas.heroe, color)).toBeGreaterThan(150);
    expect(await contar(cajas.bestia, "cuerno")).toBeGreaterThan(40);
    expect(await contar(cajas.bestia, "pelaje")).toBeGreaterThan(400);
    // each stands in its own place
    expect(cajas.heroe.x + cajas.heroe.w).toBeLessThan(cajas.bestia.x + cajas.bestia.w / 2);
  });

  test("after the knock-out the beaten minotaur sinks out of the top of its place", async () => {
    const de = await dibujar([{ d: { fin: 0 } }]);
    const arriba = { ...de.bestia, h: de.bestia.h * 0.3 };
    const antes = await contar(arriba, "pelaje");
    await dibujar([{ d: { fin: 70, vigor: 0 } }]);
    await foto("fin-victoria");
    expect(await contar(arriba, "pelaje")).toBeLessThan(antes / 2);
  });
});

describe("the overlay", () => {
  test("a quiet fight adds no light at all", async () => {
    await dibujar([{}]);
    expect((await luzDeCapa()).luz).toBe(0);
  });

  test("a cut leaves a blue trail behind the sword, which fades once the cut is over", async () => {
    const pasos: Cambios[] = [];
    for (let f = 0; f < 12; f++) pasos.push({ d: { t: 100 + f }, h: { x: 0.3, z: 0.2, accion: "tajo", f, largo: 22 }, b: { x: 1.7, z: 0 } });
    await dibujar(pasos);
    await foto("estela");
    expect((await luzDeCapa()).cian).toBeGreaterThan(200);
    await dibujar([{ d: { t: 140 }, h: { x: 0.3, z: 0.2 }, b: { x: 1.7, z: 0 } }]);
    expect((await luzDeCapa()).cian).toBe(0);
  });

  test("a parry window lights the shield; the thunder brings its bolts", async () => {
    await dibujar([{ d: { t: 200 }, h: { parada: 8, cubre: 3 } }]);
    await foto("desvio");
    expect((await luzDeCapa()).cian).toBeGreaterThan(300);
    await dibujar([{ d: { t: 300 }, h: { accion: "trueno", f: 30, largo: 65, x: 0, z: 0.3 } }]);
    await foto("trueno");
    expect((await luzDeCapa()).luz).toBeGreaterThan(5000);
  });

  test("a hit bursts at the hero with its number; reduced motion keeps fewer sparks", async () => {
    const golpe = { d: { t: 406, eventos: [{ id: 7, t: 400, tipo: "impacto", x: -1.85, z: 0.64, n: 24 }] } };
    await dibujar([golpe]);
    await foto("impacto");
    const pleno = await luzDeCapa();
    expect(pleno.rojo).toBeGreaterThan(200);
    expect(pleno.chispas).toBeGreaterThan(0);
    await dibujar([golpe], { reducido: true });
    expect((await luzDeCapa()).chispas).toBeLessThan(pleno.chispas);
  });

  test("the end burst rises orange after a victory and blue after a defeat, not with reduced motion", async () => {
    await dibujar([{ d: { t: 500, fin: 40, vigor: 0 } }]);
    const victoria = await luzDeCapa();
    await foto("fin-estallido");
    expect(victoria.naranja).toBeGreaterThan(300);
    await dibujar([{ d: { t: 500, fin: 40, vida: 0 } }]);
    await foto("fin-derrota");
    const derrota = await luzDeCapa();
    expect(derrota.cian).toBeGreaterThan(300);
    expect(derrota.naranja).toBeLessThan(victoria.naranja / 4);
    await dibujar([{ d: { t: 500, fin: 40, vigor: 0 } }], { reducido: true });
    expect((await luzDeCapa()).luz).toBe(0);
  });

  test("low health darkens the edges red; slow motion turns them blue", async () => {
    await dibujar([{ d: { t: 600, vida: 20 } }]);
    await foto("vineta");
    const baja = await luzDeCapa();
    expect(baja.rojo).toBeGreaterThan(10_000);
    await dibujar([{ d: { t: 600, lento: 10 } }]);
    expect((await luzDeCapa()).cian).toBeGreaterThan(10_000);
    await dibujar([{ d: { t: 600, vida: 20 } }], { reducido: true });
    expect((await luzDeCapa()).luz).toBe(0);
  });
});

describe("ground warnings", () => {
  test.each([
    ["sismo", { accion: "sismo", f: 40, inicio: 65, largo: 120 }],
    ["cuernos", { accion: "cuernos", f: 20, inicio: 57, largo: 136, a: -1.57 }],
  ] as const)("a %s wind-up paints its warning on the floor", async (nombre, b) => {
    const sin = await dibujar([{}]);
    const suelo = { x: 0, y: sin.bestia.y + sin.bestia.h - 120, w: 1240, h: 300 };
    const antes = await contar(suelo, "borde");
    await dibujar([{ b }]);
    await foto(`aviso-${nombre}`);
    // the warning's orange outline
    expect(await contar(suelo, "borde")).toBeGreaterThan(antes + 300);
  });
});
