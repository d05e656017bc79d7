import { describe, expect, test } from "vitest";
import { Partida } from "../../maze";
import { alcance } from "../paseo/rumbos";
import { LADO, levantarObra } from "./obra";
import { ajustarResolucion, campoVisual, esRenderizadorSoftware, proporcionPixeles, resolucionInicial } from "./medidas";

const clasica = new Partida();
const grande = new Partida({ filas: 30, columnas: 50, semilla: 5 });

function obraEn(p: Partida, pos: number, cambios: Partial<{ encendidos: Set<number>; completa: boolean; tema: string }> = {}) {
  const juego = {
    plano: p.plano,
    puntos: p.puntos,
    tablero: p.tablero,
    tema: cambios.tema ?? p.tema,
    encendidos: cambios.encendidos ?? p.encendidos,
    completa: cambios.completa ?? p.completa,
  };
  return levantarObra(juego, alcance(p.puntos, pos));
}

describe("what stands around the hero", () => {
  test.each([
    ["classic", clasica],
    ["30 × 50", grande],
  ])("on the %s board every walled side of a point in reach has one panel and every point one floor tile", (_, p) => {
    const obra = obraEn(p, p.pos);
    const enAlcance = alcance(p.puntos, p.pos);
    expect(obra.suelos).toHaveLength(enAlcance.size);
    let lados = 0;
    for (const id of enAlcance.keys()) {
      const { i, j } = p.puntos.get(id)!;
      for (const [dx, dy] of [
        [0, -1],
        [1, 0],
        [0, 1],
        [-1, 0],
      ])
        if (p.plano[j + dy][i + dx] !== ".") lados++;
    }
    const paneles = obra.piezas.filter((c) => c.clave.startsWith("pared"));
    expect(paneles).toHaveLength(lados);
    // each panel sits on the edge between a point and a wall character
    for (const c of paneles) {
      const i = c.x / LADO;
      const j = c.z / LADO;
      const enBorde = Math.abs(i * 2 - Math.round(i * 2)) < 1e-9 && Math.abs(j * 2 - Math.round(j * 2)) < 1e-9;
      expect(enBorde).toBe(true);
      expect(Number.isInteger(i) !== Number.isInteger(j)).toBe(true);
    }
  });

  test("every bracket carries one flame and one fire light, on the open side of its wall", () => {
    const obra = obraEn(grande, grande.tablero.centro);
    const mensulas = obra.piezas.filter((c) => c.clave === "mensula");
    const naranjas = obra.llamas.filter((l) => !l.azul);
    expect(mensulas.length).toBeGreaterThan(0);
    expect(naranjas).toHaveLength(mensulas.length);
    expect(obra.fuegos.filter((f) => f.fuerza === 7.75)).toHaveLength(mensulas.length);
    for (const l of naranjas) {
      const i = Math.round(l.x / LADO);
      const j = Math.round(l.z / LADO);
      expect(grande.plano[j][i]).toBe(".");
      expect(l.y).toBe(2.21);
    }
  });

  test("the forest chooses the ivy-rich panels; other themes the plain ones", () => {
    const bosque = obraEn(clasica, clasica.pos, { tema: "bosque" }).piezas.filter((c) => c.clave.startsWith("pared"));
    const hades = obraEn(clasica, clasica.pos, { tema: "hades" }).piezas.filter((c) => c.clave.startsWith("pared"));
    expect(bosque.every((c) => c.clave.endsWith("1"))).toBe(true);
    expect(hades.every((c) => c.clave.endsWith("0"))).toBe(true);
  });

  const centro = grande.tablero.centro;
  const otros = grande.tablero.altares.filter((a) => a !== grande.tablero.salida);
  test.each([
    ["no altar lit", 0, false, []],
    ["one altar lit", 1, false, ["olimpo0"]],
    ["two altars lit", 2, false, ["olimpo0", "olimpo1"]],
    ["three altars lit", 3, false, ["olimpo0", "olimpo1"]],
    ["the game complete", otros.length, true, ["olimpo0", "olimpo1", "olimpo2", "olimpo3"]],
  ])("with %s the temple shows its pieces", (_, n, completa, piezas) => {
    const encendidos = new Set([grande.tablero.salida, ...otros.slice(0, n as number)]);
    const obra = obraEn(grande, centro, { encendidos, completa: completa as boolean });
    expect(obra.piezas.filter((c) => c.clave.startsWith("olimpo")).map((c) => c.clave)).toEqual(piezas);
    expect(obra.fuegos.some((f) => f.fuerza === -9)).toBe(completa);
  });

  test("an unlit altar has its blue flame and light; once lit it has neither", () => {
    const altar = otros[0];
    const apagado = obraEn(grande, altar, { encendidos: new Set([grande.tablero.salida]) });
    const encendido = obraEn(grande, altar, { encendidos: new Set([grande.tablero.salida, altar]) });
    const aras = (o: typeof apagado) => o.piezas.filter((c) => c.clave === "ara");
    expect(aras(apagado).length).toBeGreaterThan(0);
    expect(aras(encendido)).toHaveLength(aras(apagado).length);
    expect(apagado.llamas.filter((l) => l.azul).length - encendido.llamas.filter((l) => l.azul).length).toBe(1);
    expect(apagado.fuegos.filter((f) => f.fuerza === -13).length - encendido.fuegos.filter((f) => f.fuerza === -13).length).toBe(1);
  });

  test("arches stand only on links between two walls, never at the centre", () => {
    for (const p of [clasica, grande]) {
      const obra = obraEn(p, p.tablero.centro);
      for (const c of obra.piezas.filter((x) => x.clave.startsWith("arco"))) {
        const i = Math.round(c.x / LADO);
        const j = Math.round(c.z / LADO);
        expect((i + j) % 2).toBe(1);
        expect(p.plano[j][i]).toBe(".");
      }
    }
  });
});

describe("drawing size and dynamic resolution", () => {
  test("the pixel budget caps the buffer, smaller on software renderers", () => {
    const r = proporcionPixeles(1240, 698, 2, false, 1);
    expect(1240 * 698 * r * r).toBeLessThanOrEqual(2_073_600 + 1);
    const s = proporcionPixeles(1240, 698, 1, true, 1);
    expect(Math.round(1240 * s) * Math.round(698 * s)).toBeLessThanOrEqual(345_600 + 1500);
    expect(proporcionPixeles(300, 200, 1, false, 0.58)).toBeCloseTo(0.58, 12);
  });

  test.each([
    [16 / 9, 68],
    [1, 68 + 0.52 * 22],
    [0.1, 99],
  ])("aspect %f sees %f degrees", (aspecto, grados) => {
    expect(campoVisual(aspecto * 500, 500)).toBeCloseTo(grados, 9);
  });

  function correr(ms: number, ciclos: number): number {
    const r = resolucionInicial();
    for (let n = 0; n < 56 * ciclos; n++) ajustarResolucion(r, ms / 1000);
    return r.escala;
  }
  test.each([
    ["slow frames lower it one step a cycle", 60, 1, 0.86],
    ["and never below 0.58", 60, 10, 0.58],
    ["fast frames keep it at 1", 8, 5, 1],
    ["frames in between leave it", 25, 5, 1],
  ])("%s", (_, ms, ciclos, escala) => {
    expect(correr(ms, ciclos)).toBeCloseTo(escala, 9);
  });

  test("after a slow spell fast frames raise it again", () => {
    const r = resolucionInicial();
    for (let n = 0; n < 56 * 3; n++) ajustarResolucion(r, 0.06);
    expect(r.escala).toBeCloseTo(0.58, 9);
    for (let n = 0; n < 56 * 2; n++) ajustarResolucion(r, 0.008);
    expect(r.escala).toBeCloseTo(0.74, 9);
  });
});

describe("software renderers", () => {
  test.each([
    ["Google SwiftShader", "Linux x86_64", true],
    ["ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "Win32", true],
    ["llvmpipe (LLVM 15.0.6, 256 bits)", "Linux x86_64", true],
    // WebKit outside Apple's systems masks the name
    ["Apple GPU", "Linux x86_64 Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", true],
    ["Apple GPU", "MacIntel Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", false],
    ["ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", "Win32", false],
    ["Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Linux x86_64", false],
  ])("%s on %s: %s", (nombre, plataforma, esperado) => {
    expect(esRenderizadorSoftware(nombre, plataforma)).toBe(esperado);
  });
});
