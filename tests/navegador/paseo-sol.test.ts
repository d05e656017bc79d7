// Daylight in the maze from the engine itself, one step from the temple at
// the centre of an open hall, its four columns standing: the sun lights the side of each
// column that faces it and leaves the other side darker, in every landscape,
// and the air pass (forced on here, where software skips it) changes the
// picture without swamping it.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { abrirConGuion, guionDePrueba, type PaginaConGuion } from "./apoyo";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

interface Caras {
  soleada: number;
  sombria: number;
  muestras: number;
}

beforeAll(async () => {
  const guion = await guionDePrueba(`
    import { PerspectiveCamera, Vector3 } from "three";
    import { crearPaseo } from "./game/ruinas/laberinto3d";
    import { campoVisual } from "./game/ruinas/laberinto3d/medidas";
    import { RAYO } from "./game/ruinas/laberinto3d/programas";
    import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
    import { Partida } from "./game/maze";
    const W = 640, H = 360, LADO = 3.6;
    const lienzo = document.createElement("canvas");
    lienzo.style.cssText = "position:fixed;left:0;top:0;width:" + W + "px;height:" + H + "px";
    // asked for before the engine is made, so that it keeps the depth the air pass reads
    lienzo.dataset.efectos = "no";
    document.body.append(lienzo);
    const motor = crearPaseo(lienzo, leerMaterialesPOV(), true);
    const p = new Partida();
    // two altars lit besides the start: the temple's floor and its four columns, no roof yet
    p.encendidos = new Set(p.tablero.altares.slice(0, 3));
    const c = p.puntos.get(p.tablero.centro);
    // the four corner blocks around the centre taken away: an open hall, where no wall
    // shades the columns and no wall torch lights them
    p.plano = p.plano.map((fila, j) => (Math.abs(j - c.j) === 1 ? [...fila].map((x, i) => (Math.abs(i - c.i) === 1 ? "." : x)).join("") : fila));
    // stand north or west of the centre, looking at it: the sun (from the east and north)
    // then lights the columns' left sides, away from the torch in the right hand
    const lados = [[0, -1], [1, 0], [0, 1], [-1, 0]];
    const s = [0, 3].find((k) => p.plano[c.j + lados[k][1]][c.i + lados[k][0]] === ".");
    const desde = [...p.puntos.values()].find((q) => q.i === c.i + lados[s][0] && q.j === c.j + lados[s][1]);
    p.pos = desde.id;
    const yaw = (((s + 2) % 4) * Math.PI) / 2;
    const camara = new PerspectiveCamera(campoVisual(W, H, 68), W / H, 0.052, 43);
    camara.position.set(LADO * desde.i, 1.604, LADO * desde.j);
    camara.rotation.set(0, -yaw, 0, "YXZ");
    camara.updateMatrixWorld();
    const derecha = new Vector3(Math.cos(yaw), 0, Math.sin(yaw));
    const gl = lienzo.getContext("webgl2");
    const sala = { enSala: () => false };
    let pixeles = new Uint8Array(0);
    const dibujar = (tema, efectos) => {
      p.tema = tema;
      p.luz = true;
      lienzo.dataset.efectos = efectos;
      if (!motor.dibujar(p, sala, desde.i, desde.j, yaw, 0, 0.016, 0, false)) return false;
      const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
      if (pixeles.length !== 4 * w * h) pixeles = new Uint8Array(4 * w * h);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixeles);
      return true;
    };
    const luma = (q) => 0.2126 * pixeles[q] + 0.7152 * pixeles[q + 1] + 0.0722 * pixeles[q + 2];
    // mean brightness of a 3 × 3 block around a world point (the buffer is bottom-up)
    const alrededor = (punto) => {
      const v = punto.clone().project(camara);
      const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
      const x = Math.round(((v.x + 1) / 2) * w), y = Math.round(((v.y + 1) / 2) * h);
      let suma = 0;
      for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) suma += luma(4 * ((y + dy) * w + x + dx));
      return suma / 9;
    };
    window.listo = () => dibujar("olimpo", "no");
    window.caras = (tema) => {
      if (!dibujar(tema, "no")) return null;
      // both sides of every column's shaft, at three heights, just inside its outline (radius 0.2)
      let soleada = 0, sombria = 0, muestras = 0;
      const alSol = Math.sign(derecha.dot(RAYO));
      for (const dx of [-1.068, 1.068]) for (const dz of [-1.068, 1.068]) for (const y of [1.45, 1.8, 2.15]) {
        const eje = new Vector3(LADO * c.i + dx, y, LADO * c.j + dz);
        soleada += alrededor(eje.clone().addScaledVector(derecha, 0.12 * alSol));
        sombria += alrededor(eje.clone().addScaledVector(derecha, -0.12 * alSol));
        muestras++;
      }
      return { soleada: soleada / muestras, sombria: sombria / muestras, muestras };
    };
    const media = () => {
      let suma = 0;
      for (let q = 0; q < pixeles.length; q += 4) suma += luma(q);
      return suma / (pixeles.length / 4);
    };
    // the picture with the air pass and without it: mean brightness of each, mean change per channel,
    // and whether drawing it again with the air gives the same picture
    window.aire = () => {
      if (!dibujar("olimpo", "si")) return null;
      const con = pixeles.slice();
      const mediaCon = media();
      dibujar("olimpo", "sin-aire");
      const mediaSin = media();
      let cambio = 0;
      for (let q = 0; q < con.length; q += 4) for (let k = 0; k < 3; k++) cambio += Math.abs(con[q + k] - pixeles[q + k]);
      dibujar("olimpo", "si");
      const igual = pixeles.every((v, q) => v === con[q]);
      return { con: mediaCon, sin: mediaSin, cambio: cambio / ((3 * con.length) / 4), igual };
    };
  `);
  abierta = await abrirConGuion(guion);
  pagina = abierta.pagina;
  await pagina.waitForFunction(() => (window as unknown as { listo(): boolean }).listo());
});
afterAll(async () => {
  await abierta?.cerrar();
});

const caras = (tema: string) => pagina.evaluate((t) => (window as unknown as { caras(t: string): Caras }).caras(t), tema);
const aire = () => pagina.evaluate(() => (window as unknown as { aire(): { con: number; sin: number; cambio: number; igual: boolean } }).aire());

describe("daylight in the maze", () => {
  test.each(["olimpo", "bosque", "hades"])("in %s the side of a column facing the sun is brighter than its shadow side", async (tema) => {
    const r = await caras(tema);
    expect(r.muestras).toBe(12);
    // the torch lights the shadow side: only the sun makes the other one brighter
    expect(r.soleada, JSON.stringify(r)).toBeGreaterThan(r.sombria * 1.15);
    // and neither side is lost to black or white
    expect(r.sombria).toBeGreaterThan(12);
    expect(r.soleada).toBeLessThan(245);
  });

  test("turning the air pass off changes the picture, by less than a third of its brightness", async () => {
    const r = await aire();
    expect(r.cambio, JSON.stringify(r)).toBeGreaterThan(2);
    expect(Math.abs(r.con - r.sin), JSON.stringify(r)).toBeLessThan(r.sin / 3);
    // drawn again with the air it is the same picture: the change is the air's, not the frame's
    expect(r.igual).toBe(true);
  });
});
