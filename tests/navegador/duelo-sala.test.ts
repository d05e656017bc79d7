// The duel controller in a room, against a stand-in room connection: the
// fighter's words leave in batches of six with their header, a watcher
// replays another hero's words in order, and the pause stays shut.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirNavegador, conGuion, guionDePrueba, raiz, servirDocumento, type Sitio } from "./apoyo";

let navegador: Browser;
let sitio: Sitio;
let pagina: Page;

beforeAll(async () => {
  const codigo = await guionDePrueba(
    `
    import { iniciar, Control, partida } from "./game/frame";
    import { Cnosos } from "./game/rules";
    import { grupo } from "./game/rooms";
    Object.assign(window, { prueba: { Control, Cnosos, grupo, partida } });
    void iniciar();`,
    { target: "es2022" },
  );
  const original = readFileSync(join(raiz, "build", "documento", "index.html"), "utf8");
  sitio = await servirDocumento(Buffer.from(conGuion(original, codigo)));
  navegador = await abrirNavegador();
  pagina = await (await navegador.newContext({ viewport: { width: 1240, height: 698 } })).newPage();
  await pagina.addInitScript(() => localStorage.setItem("quelmar.bosque.1", JSON.stringify({ vistaHasta: 0 })));
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  // in a room, in step, and every batch kept
  await pagina.evaluate(() => {
    const w = window as any;
    w.enviados = [];
    Object.assign(w.prueba.grupo, {
      enSala: () => true,
      detenido: () => false,
      propio: () => true,
      acciones: (b: Uint8Array) => w.enviados.push(Array.from(b)),
    });
    (document.getElementById("encuentro") as HTMLDialogElement).showModal();
  });
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

interface Lote {
  numero: number;
  t0: number;
  palabras: number[];
  largo: number;
}

function leer(b: number[]): Lote {
  const numero = b[2]! | (b[3]! << 8);
  const t0 = (b[4]! | (b[5]! << 8) | (b[6]! << 16) | (b[7]! << 24)) >>> 0;
  const palabras: number[] = [];
  for (let k = 8; k < b.length; k += 2) palabras.push(b[k]! | (b[k + 1]! << 8));
  expect(b[1]).toBe(255);
  return { numero, t0, palabras, largo: b.length };
}

test("the fighter sends one 20-byte batch every six steps and a shorter last one when the fight ends", async () => {
  const r = await pagina.evaluate(() => {
    const w = window as any;
    const { Control, Cnosos } = w.prueba;
    w.enviados.length = 0;
    const d = Cnosos.nueva(3);
    d.modo = "lucha";
    const caza = { duelo: d, numero: 70_001 };
    Control.mostrar(d, true, "Yo", false);
    const pausa = !document.getElementById("pausaDuelo")!.hidden;
    Control.tecla(new KeyboardEvent("keydown", { key: "d", code: "KeyD" }));
    // 50 ms: three steps a call
    for (let k = 0; k < 4; k++) Control.avanzar(caza, 50, true);
    const antes = w.enviados.length;
    // Escape cannot pause in a room
    Control.tecla(new KeyboardEvent("keydown", { key: "Escape" }));
    const guia = !document.getElementById("guiaDuelo")!.hidden;
    d.vida = 0;
    let vueltas = 0;
    while (d.modo === "lucha" && vueltas++ < 200) Control.avanzar(caza, 50, true);
    dispatchEvent(new KeyboardEvent("keyup", { key: "d", code: "KeyD" }));
    return { antes, enviados: w.enviados as number[][], t: d.t, modo: d.modo, pausa, guia };
  });
  expect(r.pausa).toBe(false);
  expect(r.guia).toBe(false);
  expect(r.antes).toBe(2);
  expect(r.modo).toBe("derrota");
  const lotes = r.enviados.map(leer);
  expect(lotes.slice(0, 2).map((l) => [l.largo, l.t0, l.numero])).toEqual([
    [20, 0, 70_001 % 65_536],
    [20, 6, 70_001 % 65_536],
  ]);
  expect(lotes[0]!.palabras).toEqual([2, 2, 2, 2, 2, 2]);
  // every step sent once, in order, the last batch shorter when the steps do not divide by six
  let t = 0;
  for (const l of lotes) {
    expect(l.t0).toBe(t);
    t += l.palabras.length;
  }
  expect(t).toBe(r.t);
  expect(lotes.at(-1)!.palabras.length).toBe(r.t % 6 || 6);
});

test("a watcher steps another hero's words as the fighter did, at most 12 behind, dropping batches out of sequence", async () => {
  const r = await pagina.evaluate(() => {
    const w = window as any;
    const { Control, Cnosos, partida } = w.prueba;
    const lote = (numero: number, t0: number, palabras: number[]) => {
      const b = new Uint8Array(8 + 2 * palabras.length);
      const v = new DataView(b.buffer);
      b[1] = 255;
      v.setUint16(2, numero, true);
      v.setUint32(4, t0, true);
      palabras.forEach((p, k) => v.setUint16(8 + 2 * k, p, true));
      return b;
    };
    const palabras = Array.from({ length: 60 }, (_, k) => (k % 9 === 0 ? 16 : k % 4 === 0 ? 0 : 2));
    // what the fighter's own machine computed
    const propio = Cnosos.nueva(12);
    propio.modo = "lucha";
    for (const p of palabras) Cnosos.paso(propio, p);

    // the room's hunt is the running game's: this duel is its number 9
    partida().caza.numero = 9;
    const d = Cnosos.nueva(12);
    d.modo = "lucha";
    const caza = { duelo: d, numero: 9 };
    Object.assign(w.prueba.grupo, { propio: () => false });
    Control.mostrar(d, false, "Ana", false);
    const vista = { pulso: document.getElementById("pulso")!.textContent, botones: !document.getElementById("jugadas")!.hidden };
    const t: Record<string, number> = {};
    // 18 words at once: 6 stepped at once, 12 kept
    Control.reproducir(d, lote(9, 0, palabras.slice(0, 18)));
    t.tras18 = d.t;
    // a frame of 90 ms takes 5 queued steps
    Control.avanzar(caza, 90, false);
    t.trasFrame = d.t;
    // another duel's number, and a gap in the steps: both dropped
    Control.reproducir(d, lote(10, 18, palabras.slice(18, 24)));
    Control.reproducir(d, lote(9, 30, palabras.slice(30, 36)));
    t.trasMalos = d.t;
    for (let k = 0; k < 20; k++) Control.avanzar(caza, 90, false);
    t.vacia = d.t;
    // the rest, in order
    Control.reproducir(d, lote(9, 18, palabras.slice(18, 40)));
    Control.reproducir(d, lote(9, 40, palabras.slice(40, 60)));
    for (let k = 0; k < 20; k++) Control.avanzar(caza, 90, false);
    return { vista, t, final: JSON.stringify(d), propio: JSON.stringify(propio) };
  });
  expect(r.vista).toEqual({ pulso: "Esperando a Ana…", botones: false });
  expect(r.t).toEqual({ tras18: 6, trasFrame: 11, trasMalos: 11, vacia: 18 });
  expect(r.final).toBe(r.propio);
});
