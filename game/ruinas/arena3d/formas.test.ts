import { describe, expect, test } from "vitest";
import { triangulos } from "../arena/mallas";
import { ShaderChunk } from "three";
import { llamas, rigColinas, rigDecorado, sitiosBraseros } from "../arena/decorado";
import { moverCamara, nuevaCamara } from "../arena/camara";
import { Cnosos } from "../../rules";
import { hoja, J, rigHeroe } from "../luchadores/heroe";
import { rigMinotauro } from "../luchadores/minotauro";
import { Constructor } from "../luchadores/rig";
import { dentroDeCaja, juntarLotes, limites, lotesDeRig, ordenarParaCaja, partirCaras, unirPorArticulacion, unirRig, type Lote } from "./formas";
import { alcancesDeLuces, cajaDeCamara, ojoHabitual } from "./motor";
import { nuevoMundo, puntoEn, situar } from "../luchadores/mundo";
import { nuevaPose, posarHeroe } from "../luchadores/poses";
import { juntasMaximas } from "./juntas";
import { Registro } from "./registro";

describe("a rig's parts as meshes", () => {
  test.each([
    ["traveller", rigHeroe(false)],
    ["Greek warrior", rigHeroe(true)],
    ["minotaur", rigMinotauro()],
    ["surroundings", rigDecorado()],
  ])("the %s keeps every triangle of its parts, one list per joint and material", (_n, rig) => {
    const lotes = lotesDeRig(rig);
    const esperado = rig.piezas.reduce((s, p) => s + triangulos(p).length, 0);
    expect(lotes.reduce((s, l) => s + l.posiciones.length, 0)).toBe(esperado);
    const claves = lotes.map((l) => `${l.articulacion}|${l.material ?? l.color}|${l.sinLuz}`);
    expect(new Set(claves).size).toBe(lotes.length);
    for (const l of lotes) {
      expect(l.normales.length).toBe(l.posiciones.length);
      expect(l.posiciones.every(Number.isFinite)).toBe(true);
      // unit normals, one per face
      for (let i = 0; i < l.normales.length; i += 9) expect(Math.hypot(l.normales[i]!, l.normales[i + 1]!, l.normales[i + 2]!)).toBeCloseTo(1, 4);
    }
  });

  test.each([
    ["Greek warrior", rigHeroe(true)],
    ["minotaur", rigMinotauro()],
    ["surroundings", rigDecorado()],
  ])("the %s merged for the processor: one lit list a joint, every triangle kept in its own colour", (_n, rig) => {
    const lotes = lotesDeRig(rig);
    const tonos = new Map<string, number>();
    const rgb = (c: string): [number, number, number] => {
      if (!tonos.has(c)) tonos.set(c, tonos.size + 1);
      return [tonos.get(c)!, 0, 0];
    };
    const unidos = unirPorArticulacion(lotes, rgb);
    expect(unidos.reduce((s, l) => s + l.posiciones.length, 0)).toBe(lotes.reduce((s, l) => s + l.posiciones.length, 0));
    const pintados = unidos.filter((l) => l.colores);
    expect(new Set(pintados.map((l) => l.articulacion)).size).toBe(pintados.length);
    expect(unidos.filter((l) => !l.colores).every((l) => l.sinLuz || l.material === "acero")).toBe(true);
    // a vertex's colour is its source part's: count the vertices of each colour
    const cuenta = (ls: typeof lotes, color: (l: (typeof lotes)[number], i: number) => number) => {
      const m = new Map<number, number>();
      for (const l of ls) for (let i = 0; i < l.posiciones.length; i += 3) m.set(color(l, i), (m.get(color(l, i)) ?? 0) + 1);
      return m;
    };
    const antes = cuenta(
      lotes.filter((l) => !l.sinLuz && l.material !== "acero"),
      (l) => rgb(l.color)[0],
    );
    expect(cuenta(pintados, (l, i) => l.colores![i]!)).toEqual(antes);
    expect(unidos.length).toBeLessThan(lotes.length);
  });

  test("the hero's parts sit around his joints: a body about a metre tall over the pivots", () => {
    const rig = rigHeroe(true);
    const lotes = lotesDeRig(rig);
    const busto = lotes.filter((l) => l.articulacion === 1).map((l) => limites(l.posiciones));
    const alto = Math.max(...busto.map((b) => b[4]!)) - Math.min(...busto.map((b) => b[1]!));
    expect(alto).toBeGreaterThan(0.8);
    expect(alto).toBeLessThan(1.6);
    for (const b of busto) {
      expect(Math.abs(b[0]!)).toBeLessThan(0.8);
      expect(Math.abs(b[3]!)).toBeLessThan(0.8);
    }
  });

  test("a box part is placed, turned and scaled, its faces pointing outwards", () => {
    const k = new Constructor();
    k.articulacion("raiz", -1, [0, 0, 0]);
    k.bloque(0, "#FF0000", 2, 1, -3, 2, 0.5, 1, [0, Math.PI / 2, 0]);
    const [l] = lotesDeRig(k.rig());
    const b = limites(l!.posiciones);
    // turned a quarter about y: the 2-wide side lies along z
    [1.5, 0.75, -4, 2.5, 1.25, -2].forEach((v, i) => expect(b[i]).toBeCloseTo(v, 5));
    for (let i = 0; i < l!.posiciones.length; i += 9) {
      const cx = (l!.posiciones[i]! + l!.posiciones[i + 3]! + l!.posiciones[i + 6]!) / 3 - 2;
      const cy = (l!.posiciones[i + 1]! + l!.posiciones[i + 4]! + l!.posiciones[i + 7]!) / 3 - 1;
      const cz = (l!.posiciones[i + 2]! + l!.posiciones[i + 5]! + l!.posiciones[i + 8]!) / 3 + 3;
      expect(cx * l!.normales[i]! + cy * l!.normales[i + 1]! + cz * l!.normales[i + 2]!).toBeGreaterThan(0);
    }
  });

  test("a mirrored part keeps its faces outwards", () => {
    const k = new Constructor();
    k.articulacion("raiz", -1, [0, 0, 0]);
    k.ovalo(0, "#FF0000", 0, 0, 0, -1, 1, 1);
    const [l] = lotesDeRig(k.rig());
    for (let i = 0; i < l!.posiciones.length; i += 9) {
      const c = [0, 1, 2].map((a) => l!.posiciones[i + a]! + l!.posiciones[i + 3 + a]! + l!.posiciones[i + 6 + a]!);
      expect(c[0]! * l!.normales[i]! + c[1]! * l!.normales[i + 1]! + c[2]! * l!.normales[i + 2]!).toBeGreaterThan(0);
    }
  });
});

describe("the registry", () => {
  test("releases everything once, carries on past a failing release, and frees what comes too late", () => {
    const soltados: string[] = [];
    const cosa = (n: string, falla = false) => ({
      dispose: () => {
        soltados.push(n);
        if (falla) throw new Error(n);
      },
    });
    const r = new Registro();
    r.guardar(cosa("a"));
    r.guardar(cosa("b", true));
    r.guardar(cosa("c"));
    expect(r.vivos).toBe(3);
    expect(r.soltar()).toBe(2);
    expect(soltados).toEqual(["c", "b", "a"]);
    expect(r.vivos).toBe(0);
    expect(r.soltar()).toBe(0);
    r.guardar(cosa("tarde"));
    expect(soltados).toEqual(["c", "b", "a", "tarde"]);
    expect(r.vivos).toBe(0);
  });
});

describe("the processor's fewer draws", () => {
  test.each([
    ["Greek warrior", rigHeroe(true)],
    ["minotaur", rigMinotauro()],
  ])("the %s as one list: every vertex on its own joint, lit parts in their colour, unlit ones glowing it", (_n, rig) => {
    const lotes = lotesDeRig(rig);
    const tonos = new Map<string, number>();
    const rgb = (c: string): [number, number, number] => {
      if (!tonos.has(c)) tonos.set(c, tonos.size + 1);
      return [tonos.get(c)!, 0, 0];
    };
    const u = unirRig(lotes, rgb, "#247EAC");
    let o = 0;
    for (const l of lotes) {
      for (let k = 0; k < l.posiciones.length; k += 3, o += 3) {
        expect(u.juntas[o / 3]).toBe(l.articulacion);
        expect(u.posiciones[o]).toBe(l.posiciones[k]);
        const propio = rgb(l.color)[0];
        expect([u.colores[o], u.brillos[o]]).toEqual(l.sinLuz ? [0, propio] : [propio, l.material === "acero" ? rgb("#247EAC")[0] : 0]);
      }
    }
    expect(o).toBe(u.posiciones.length);
    expect(Math.max(...u.juntas)).toBeLessThan(juntasMaximas);
    expect(lotes.some((l) => l.sinLuz)).toBe(true);
  });

  test("a list split by the lights' reach keeps every face once, in order and in its colour", () => {
    const k = new Constructor();
    k.articulacion("raiz", -1, [0, 0, 0]);
    k.bloque(0, "#FF0000", 0, 0.5, 0, 1, 1, 1);
    k.bloque(0, "#00FF00", 9, 0.5, 0, 1, 1, 1);
    k.bloque(0, "#0000FF", 0, 0.5, -9, 1, 1, 1);
    const [l] = unirPorArticulacion(lotesDeRig(k.rig()), (c) => [
      parseInt(c.slice(1, 3), 16),
      parseInt(c.slice(3, 5), 16),
      parseInt(c.slice(5, 7), 16),
    ]);
    // one light over the middle reaching 3, one along the x axis reaching 1.2: every face of the first two blocks is in reach
    const { cerca, lejos } = partirCaras(l!, [
      { zona: [0, 2, 0, 0, 2, 0], alcance: 3 },
      { zona: [5, 0, -0.5, 8.4, 1, 0.5], alcance: 1.2 },
    ]);
    const colores = (x: Lote) => [
      ...new Set(Array.from({ length: x.colores!.length / 3 }, (_, v) => x.colores![3 * v + 1]! + 256 * x.colores![3 * v + 2]!)),
    ];
    expect(colores(cerca)).toEqual([0, 255]);
    expect(colores(lejos)).toEqual([256 * 255]);
    expect(cerca.posiciones).toEqual(l!.posiciones.subarray(0, cerca.posiciones.length));
    expect(juntarLotes([cerca, lejos]).posiciones).toEqual(l!.posiciones);
  });

  test("no face the arena lights without its point lights is within their reach in a fight", () => {
    const decorado = unirPorArticulacion(lotesDeRig(rigDecorado(false)), () => [1, 1, 1]).filter((l) => l.colores);
    const lejos = juntarLotes(decorado.map((l) => partirCaras(l, alcancesDeLuces).lejos));
    // the temple's upper half and the far trees at least
    expect(lejos.posiciones.length / 9).toBeGreaterThan(1000);
    const cajas: number[][] = [];
    for (let i = 0; i < lejos.posiciones.length; i += 9) {
      const p = lejos.posiciones;
      cajas.push([0, 1, 2].flatMap((a) => [Math.min(p[i + a]!, p[i + 3 + a]!, p[i + 6 + a]!), Math.max(p[i + a]!, p[i + 3 + a]!, p[i + 6 + a]!)]));
    }
    const cerca = (x: number, y: number, z: number, r: number) =>
      cajas.some((c) => Math.hypot(Math.max(0, c[0]! - x, x - c[1]!), Math.max(0, c[2]! - y, y - c[3]!), Math.max(0, c[4]! - z, z - c[5]!)) < r);
    // the rules keep both fighters on the ellipse 3.65 × 2.45: points all over it and on its rim
    const sitios: [number, number][] = [];
    for (let r = 0; r <= 1; r += 0.25)
      for (let a = 0; a < 2 * Math.PI; a += Math.PI / 16) sitios.push([3.65 * r * Math.sin(a), 2.45 * r * Math.cos(a)]);
    for (const [x, z] of sitios) expect(cerca(x, 1.79, z + 0.58, 5.2)).toBe(false);
    // where the sword's tip goes from the hero in scripted fights, both heroes, falls included
    const punto = new Float64Array(3);
    const puntas: number[][] = [];
    for (const griego of [true, false]) {
      const rig = rigHeroe(griego);
      const mundo = nuevoMundo(rig),
        pose = nuevaPose(rig.articulaciones.length);
      for (const semilla of [3, 7, 19]) {
        const d = Cnosos.nueva(semilla);
        d.modo = "lucha";
        const guion = (t: number) => [0, 2, 4, 8, 16, 32, 64, 128][(t * 7 + semilla) % 8]! * (t % 3 === 0 ? 1 : 0);
        for (let k = 0; k < 3000 && d.fin < 70; k++) {
          Cnosos.paso(d, guion(d.t));
          if (k % 5) continue;
          for (const caida of [0, Math.min(1, d.fin / 62)]) {
            situar(rig, posarHeroe(d.h, k / 60, caida, pose), mundo);
            puntoEn(mundo, J.espada, 0, hoja.punta, 0, punto);
            puntas.push([punto[0]! - d.h.x, punto[1]!, punto[2]! - d.h.z]);
          }
        }
      }
    }
    // the farthest reaches of the swing, each from every place on the ellipse
    const extremas = [0, 1, 2].flatMap((a) => [Math.min, Math.max].map((f) => puntas.reduce((m, q) => (f(m[a]!, q[a]!) === q[a] ? q : m))));
    const lejanas = puntas.filter((_, i) => i % 40 === 0).concat(extremas);
    for (const [x, z] of sitios) for (const [dx, y, dz] of lejanas) expect(cerca(x + dx!, y! + 0.45, z + dz!, 2.8)).toBe(false);
  });

  test("the far surroundings' light leaves out the point lights through a block three.js still has", () => {
    expect(ShaderChunk.lights_fragment_begin).toContain("#if ( NUM_POINT_LIGHTS > 0 ) && defined( RE_Direct )");
  });
});

describe("the braziers' flames", () => {
  test("eight blocks a brazier around its bowl, orange outside and yellow within", () => {
    const l = llamas();
    expect(l).toHaveLength(8 * sitiosBraseros.length);
    sitiosBraseros.forEach(([x, z], b) => {
      const propias = l.slice(8 * b, 8 * b + 8);
      for (const f of propias) expect(Math.hypot(f.x - x, f.z - z)).toBeLessThan(0.2);
      expect(new Set(propias.map((f) => f.color))).toEqual(new Set(["#FF7417", "#FFD560"]));
    });
    // the 2D painter still has them; the 3D arena animates its own
    expect(rigDecorado(true).piezas.length - rigDecorado(false).piezas.length).toBe(l.length);
  });
});

describe("still faces for a camera that keeps to its box", () => {
  const rgb = (c: string): [number, number, number] => [parseInt(c.slice(1, 3), 16) / 255, parseInt(c.slice(3, 5), 16) / 255, 0];
  const caras = (l: Lote, desde = 0, hasta = l.posiciones.length / 3): string[] => {
    const r: string[] = [];
    for (let v = desde; v < hasta; v += 3)
      r.push(Array.from(l.posiciones.subarray(3 * v, 3 * v + 9), (x) => x.toFixed(4)).join(",") + `|${l.colores?.[3 * v]}`);
    return r;
  };

  test("blocks seen from a narrow box in front and above: only fronts and tops are drawn, the near block first, nothing lost", () => {
    const k = new Constructor();
    k.articulacion("raiz", -1, [0, 0, 0]);
    k.bloque(0, "#FF0000", 0, 1, 0, 2, 2, 2);
    k.bloque(0, "#00FF00", 0, 1, -6, 2, 2, 2);
    const [l] = unirPorArticulacion(lotesDeRig(k.rig()), rgb);
    const { lote, vistas } = ordenarParaCaja(l!, [-0.5, 3, 5, 0.5, 4, 8], [0, 3.5, 6]);
    // two faces a block, two triangles a face
    expect(vistas).toBe(2 * 2 * 2 * 3);
    expect(caras(lote).sort()).toEqual(caras(l!).sort());
    for (let v = vistas; v < lote.posiciones.length / 3; v += 3) {
      const n = lote.normales.subarray(3 * v, 3 * v + 3);
      expect(n[1]! < -0.99 || n[2]! < -0.99 || Math.abs(n[0]!) > 0.99).toBe(true);
    }
    // the near block's faces all come before the far one's, and keep their colour
    const verdes = caras(lote, 0, vistas).map((c) => c.endsWith("|0"));
    expect(verdes.indexOf(true)).toBe(verdes.lastIndexOf(false) + 1);
  });

  test("what the arena leaves undrawn is turned away from every camera in its box", () => {
    const lejanos = [rigDecorado(false), rigColinas()];
    const muestra: number[][] = [];
    const c = cajaDeCamara;
    for (const x of [c[0], 0, c[3]]) for (const y of [c[1], c[4]]) for (const z of [c[2], c[5]]) muestra.push([x, y, z]);
    let sueltas = 0;
    for (const rig of lejanos)
      for (const l of unirPorArticulacion(lotesDeRig(rig), rgb)) {
        const { lote, vistas } = ordenarParaCaja(l, cajaDeCamara, ojoHabitual);
        expect(caras(lote).length).toBe(caras(l).length);
        for (let v = vistas; v < lote.posiciones.length / 3; v += 3, sueltas++)
          for (const [x, y, z] of muestra) {
            const o = 3 * v;
            const frente =
              lote.normales[o]! * (x! - lote.posiciones[o]!) +
              lote.normales[o + 1]! * (y! - lote.posiciones[o + 1]!) +
              lote.normales[o + 2]! * (z! - lote.posiciones[o + 2]!);
            expect(frente).toBeLessThan(1e-3);
          }
        // the kept run goes nearest first from the usual place
        const d = (v: number) =>
          Math.hypot(
            ...[0, 1, 2].map(
              (a) => (lote.posiciones[3 * v + a]! + lote.posiciones[3 * v + 3 + a]! + lote.posiciones[3 * v + 6 + a]!) / 3 - ojoHabitual[a]!,
            ),
          );
        for (let v = 3; v < vistas; v += 3) expect(d(v)).toBeGreaterThanOrEqual(d(v - 3) - 1e-9);
      }
    // the hills' far sides and the pebbles' undersides at least
    expect(sueltas).toBeGreaterThan(1500);
  });

  test("the camera of fights seen at 16:9 stays in the box", () => {
    const opciones = { reducido: false, respaldo: false, repeticion: false };
    for (const semilla of [3, 7, 19])
      for (const repeticion of [false, true]) {
        const d = Cnosos.nueva(semilla);
        const camara = nuevaCamara();
        moverCamara(camara, d, 0, 0, 16 / 9, { ...opciones, repeticion });
        expect(dentroDeCaja(cajaDeCamara, camara.pos[0]!, camara.pos[1]!, camara.pos[2]!)).toBe(true);
        d.modo = "lucha";
        const guion = (t: number) => (t % 50 < 14 ? 2 : t % 7 === 0 ? 16 : t % 23 === 0 ? 64 : t % 61 === 0 ? 128 : t % 11 === 0 ? 4 : 0);
        for (let k = 1; k < 2400 && d.fin < 120; k++) {
          for (let s = 0; s < 2; s++) Cnosos.paso(d, guion(d.t));
          moverCamara(camara, d, k / 30, 1 / 30, 16 / 9, { ...opciones, repeticion });
          const [x, y, z] = camara.pos;
          if (!dentroDeCaja(cajaDeCamara, x!, y!, z!)) throw new Error(`cámara fuera de la caja en ${x}, ${y}, ${z} (semilla ${semilla}, paso ${k})`);
        }
      }
  });
});
