import { createHash } from "node:crypto";
import { describe, expect, test } from "vitest";
import type { Box3, BufferGeometry } from "three";
import { clavesDeModelos, construirModelo } from "./modelos";
import { Modelador, TIPO, TIPOS_VALIDOS } from "./modelador";
import { columna } from "./partes";

function huella(g: BufferGeometry): string {
  const h = createHash("sha256");
  for (const nombre of ["position", "normal", "uv", "rasgos"]) h.update(new Uint8Array((g.getAttribute(nombre).array as Float32Array).buffer));
  h.update(new Uint8Array(g.index!.array.buffer));
  return h.digest("hex");
}

// Edges of a mesh after joining vertices that share a position; a closed
// surface (or a union of closed ones) uses every edge an even number of times.
function bordesSueltos(g: BufferGeometry): number {
  const p = g.getAttribute("position");
  const id = new Map<string, number>();
  const nodo = (k: number) => {
    const clave = `${Math.round(p.getX(k) * 1e4)},${Math.round(p.getY(k) * 1e4)},${Math.round(p.getZ(k) * 1e4)}`;
    let n = id.get(clave);
    if (n === undefined) id.set(clave, (n = id.size));
    return n;
  };
  const usos = new Map<string, number>();
  const idx = g.index!;
  for (let t = 0; t < idx.count; t += 3) {
    const v = [nodo(idx.getX(t)), nodo(idx.getX(t + 1)), nodo(idx.getX(t + 2))];
    if (v[0] === v[1] || v[1] === v[2] || v[0] === v[2]) continue;
    for (let e = 0; e < 3; e++) {
      const a = v[e];
      const b = v[(e + 1) % 3];
      const clave = a < b ? `${a}-${b}` : `${b}-${a}`;
      usos.set(clave, (usos.get(clave) ?? 0) + 1);
    }
  }
  let sueltos = 0;
  for (const n of usos.values()) if (n % 2 === 1) sueltos++;
  return sueltos;
}

const claves = clavesDeModelos();
const modelos = new Map(claves.map((c) => [c, construirModelo(c)]));
const ligeros = new Map(claves.map((c) => [c, construirModelo(c, true)]));

describe("models of the maze", () => {
  test("every key builds the same mesh twice, in both variants", () => {
    for (const c of claves) expect(huella(construirModelo(c)), c).toBe(huella(modelos.get(c)!));
    for (const c of claves) expect(huella(construirModelo(c, true)), c).toBe(huella(ligeros.get(c)!));
  });

  test("different variants are different meshes", () => {
    expect(huella(modelos.get("pared000")!)).not.toBe(huella(modelos.get("pared100")!));
    expect(huella(modelos.get("pared201")!)).not.toBe(huella(modelos.get("pared200")!));
  });

  test("every vertex carries a valid kind, occlusion and brightness, and every index is in range", () => {
    for (const [c, g] of [...modelos, ...[...ligeros].map(([k, v]) => [k + " (ligero)", v] as const)]) {
      const r = g.getAttribute("rasgos");
      const n = g.getAttribute("position").count;
      expect(r.count, c).toBe(n);
      for (let k = 0; k < n; k++) {
        const tipo = r.getX(k);
        if (!(Number.isInteger(tipo) && tipo >= 0 && tipo < TIPOS_VALIDOS && r.getY(k) >= 0 && r.getY(k) <= 1 && r.getZ(k) > 0 && r.getZ(k) <= 2)) {
          throw new Error(`${c}: vertex ${k} has rasgos ${r.getX(k)}, ${r.getY(k)}, ${r.getZ(k)}`);
        }
      }
      const idx = g.index!;
      let mayor = 0;
      for (let k = 0; k < idx.count; k++) mayor = Math.max(mayor, idx.getX(k));
      expect(mayor, c).toBeLessThan(n);
      expect(idx.count % 3, c).toBe(0);
      // one check per mesh: an assertion per component made this test take half a minute
      expect(
        (g.getAttribute("normal").array as Float32Array).findIndex((v) => !Number.isFinite(v)),
        c,
      ).toBe(-1);
      expect(g.boundingSphere?.radius, c).toBeGreaterThan(0);
    }
  });

  test.each([["ara"], ["olimpo0"], ["olimpo1"], ["olimpo2"], ["olimpo3"], ["escudo"], ["mensula"], ["antorcha"]])(
    "%s is made of closed solids only",
    (c) => {
      expect(bordesSueltos(modelos.get(c)!)).toBe(0);
      expect(bordesSueltos(ligeros.get(c)!)).toBe(0);
    },
  );

  // x, y, z ranges each model must stay inside (rubble at a wall's foot sinks a little into the floor)
  const limites: [string, [number, number], [number, number], [number, number]][] = [
    ...[0, 1, 2, 3, 4].flatMap((v) =>
      ["0", "1"].flatMap((c) =>
        ["0", "1"].map(
          (b) =>
            [`pared${v}${c}${b}`, [-1.84, 1.84], [-0.15, 5.65 + 0.27 * v + 1.1], [-0.3, 0.9]] as [
              string,
              [number, number],
              [number, number],
              [number, number],
            ],
        ),
      ),
    ),
    ["suelo15-3", [-1.8, 1.8], [0, 0], [-1.8, 1.8]],
    ["arco0", [-2.25, 2.25], [0, 5.1], [-0.45, 0.45]],
    ["arco1", [-2.25, 2.25], [0, 4.7], [-0.45, 0.45]],
    ["mensula", [-0.2, 0.2], [1.6, 2.4], [0, 0.6]],
    ["ara", [-0.76, 0.76], [0, 1.5], [-0.76, 0.76]],
    ["olimpo0", [-1.64, 1.64], [0, 0.7], [-1.64, 1.64]],
    ["olimpo2", [-1.6, 1.6], [2.9, 4.5], [-1.6, 1.6]],
    ["escudo", [-0.44, 0.44], [-0.44, 0.44], [-0.05, 0.1]],
    ["antorcha", [-0.1, 0.1], [-0.45, 0.23], [-0.1, 0.1]],
    ["cuerpo-h", [-0.6, 0.6], [0.8, 2.6], [-0.4, 0.4]],
    ["pierna-h", [-0.2, 0.2], [-0.95, 0.1], [-0.2, 0.2]],
    ["cuerpo-m", [-0.9, 0.9], [0.6, 2.8], [-0.6, 0.6]],
    ["pierna-m", [-0.2, 0.2], [-0.95, 0.1], [-0.2, 0.2]],
  ];
  test.each(limites)("%s stays within its bounds", (c, x, y, z) => {
    for (const b of [modelos.get(c)!.boundingBox!, ligeros.get(c)!.boundingBox!]) dentro(b, x, y, z);
  });
  const dentro = (b: Box3, x: number[], y: number[], z: number[]) => {
    const e = 1e-4;
    expect(b.min.x, "x").toBeGreaterThanOrEqual(x[0] - e);
    expect(b.max.x, "x").toBeLessThanOrEqual(x[1] + e);
    expect(b.min.y, "y").toBeGreaterThanOrEqual(y[0] - e);
    expect(b.max.y, "y").toBeLessThanOrEqual(y[1] + e);
    expect(b.min.z, "z").toBeGreaterThanOrEqual(z[0] - e);
    expect(b.max.z, "z").toBeLessThanOrEqual(z[1] + e);
  };

  test("figures stand on the floor at their stated heights", () => {
    const alto = (c: string) => modelos.get(c)!.boundingBox!.max.y;
    // legs hang from the hip at 0.94 down to the floor
    expect(modelos.get("pierna-h")!.boundingBox!.min.y).toBeCloseTo(-0.94, 1);
    expect(alto("cuerpo-h")).toBeGreaterThan(2.3);
    expect(alto("cuerpo-m")).toBeGreaterThan(2.5);
  });

  test("floor tiles: no walls leave the occlusion at 1; four walls keep the middle at 1 and darken the edges to 0.26", () => {
    const oclusiones = (c: string) => {
      const g = modelos.get(c)!;
      const r = g.getAttribute("rasgos");
      const p = g.getAttribute("position");
      const res: { x: number; z: number; o: number }[] = [];
      for (let k = 0; k < p.count; k++) res.push({ x: p.getX(k), z: p.getZ(k), o: r.getY(k) });
      return res;
    };
    for (const v of oclusiones("suelo0-0")) expect(v.o).toBeCloseTo(1, 6);
    const todas = oclusiones("suelo15-0");
    for (const v of todas) {
      if (Math.abs(v.x) < 1e-6 && Math.abs(v.z) < 1e-6) expect(v.o).toBeCloseTo(1, 6);
      if (Math.abs(Math.abs(v.x) - 1.8) < 1e-6 || Math.abs(Math.abs(v.z) - 1.8) < 1e-6) expect(v.o).toBeCloseTo(0.26, 6);
    }
    // only the walled side darkens: mask 1 is the north wall (−z)
    const norte = oclusiones("suelo1-0");
    for (const v of norte) if (Math.abs(v.z - 1.8) < 1e-6) expect(v.o).toBeCloseTo(1, 6);
    for (const v of norte) if (Math.abs(v.z + 1.8) < 1e-6) expect(v.o).toBeCloseTo(0.26, 6);
  });

  test("neighbouring floor tiles continue the pattern across their shared edge", () => {
    const uvEn = (c: string, x: number, z: number) => {
      const g = modelos.get(c)!;
      const p = g.getAttribute("position");
      const uv = g.getAttribute("uv");
      for (let k = 0; k < p.count; k++) if (Math.abs(p.getX(k) - x) < 1e-6 && Math.abs(p.getZ(k) - z) < 1e-6) return [uv.getX(k), uv.getY(k)];
      throw new Error("no vertex");
    };
    const frac = (v: number) => ((v % 1) + 1) % 1;
    // parity 0 at column i even; its east neighbour has parity 1
    const [a] = uvEn("suelo0-0", 1.8, 0);
    const [b] = uvEn("suelo0-1", -1.8, 0);
    expect(frac(a)).toBeCloseTo(frac(b), 6);
    const [, c] = uvEn("suelo0-0", 0, 1.8);
    const [, d] = uvEn("suelo0-2", 0, -1.8);
    expect(frac(c)).toBeCloseTo(frac(d), 6);
  });

  // the vertices of one kind, in the model's own space
  const deTipo = (g: BufferGeometry, tipo: number) => {
    const p = g.getAttribute("position");
    const r = g.getAttribute("rasgos");
    const res: { x: number; y: number; z: number }[] = [];
    for (let k = 0; k < p.count; k++) if (r.getX(k) === tipo) res.push({ x: p.getX(k), y: p.getY(k), z: p.getZ(k) });
    return res;
  };

  test.each([
    ["full", modelos],
    ["light", ligeros],
  ])("in the %s variant the shield's emblem is an inverted V and the hero's crest stands tall over the helmet", (_, variante) => {
    // glowing blue inside the blue ring: two arms wide apart at the foot, meeting at the top
    const v = deTipo(variante.get("escudo")!, TIPO.azul).filter((q) => Math.hypot(q.x, q.y) < 0.25);
    const pie = v.filter((q) => q.y < -0.1);
    expect(Math.min(...pie.map((q) => q.x))).toBeLessThan(-0.12);
    expect(Math.max(...pie.map((q) => q.x))).toBeGreaterThan(0.12);
    expect(pie.filter((q) => Math.abs(q.x) < 0.06)).toEqual([]);
    for (const q of v.filter((q) => q.y > 0.15)) expect(Math.abs(q.x)).toBeLessThan(0.06);
    // red over the helmet (its top at 2.26): a fan at least 0.28 high and 0.6 from brow to nape
    const cresta = deTipo(variante.get("cuerpo-h")!, TIPO.tela).filter((q) => q.y > 2.15);
    expect(Math.max(...cresta.map((q) => q.y)) - 2.26).toBeGreaterThan(0.28);
    expect(Math.max(...cresta.map((q) => q.z)) - Math.min(...cresta.map((q) => q.z))).toBeGreaterThan(0.6);
  });

  test("the light variant of every model is lighter, and keeps the same footprint", () => {
    for (const c of claves) {
      const completo = modelos.get(c)!;
      const ligero = ligeros.get(c)!;
      expect(ligero.index!.count, c).toBeLessThanOrEqual(completo.index!.count);
      expect(ligero.boundingSphere!.radius, c).toBeCloseTo(completo.boundingSphere!.radius, 0);
    }
  });

  test("triangle counts per model", () => {
    const filas = claves
      .filter((c) => !c.startsWith("suelo") || c === "suelo15-0")
      .map((c) => `${c.padEnd(10)} ${String(modelos.get(c)!.index!.count / 3).padStart(7)} ${String(ligeros.get(c)!.index!.count / 3).padStart(7)}`);
    console.log("triángulos por modelo (completo, ligero):\n" + filas.join("\n"));
    expect(filas.length).toBeGreaterThan(0);
  });
});

describe("the builder", () => {
  test("leaves keep their own UVs; other kinds are box-projected and shifted per primitive", () => {
    const m = new Modelador(3);
    const cuadrado = construirModelo("suelo0-0");
    m.solido(cuadrado, TIPO.hojas, 5, 0, 0);
    m.solido(cuadrado, TIPO.piedra, 5, 0, 0);
    m.solido(cuadrado, TIPO.piedra, 5, 0, 0);
    const g = m.terminar();
    const uv = g.getAttribute("uv");
    const n = cuadrado.getAttribute("position").count;
    const original = cuadrado.getAttribute("uv");
    for (let k = 0; k < n; k++) expect(uv.getX(k)).toBeCloseTo(original.getX(k), 6);
    // an upward face projects (x, z) of the untranslated position, plus the offset
    const p = cuadrado.getAttribute("position");
    const du = uv.getX(n) - p.getX(0);
    for (let k = 0; k < n; k++) expect(uv.getX(n + k) - p.getX(k)).toBeCloseTo(du, 5);
    expect(uv.getX(2 * n) - p.getX(0)).not.toBeCloseTo(du, 3);
  });

  test("a column lower than one drum still gets one drum", () => {
    const vertices = (alto: number) => {
      const m = new Modelador(8);
      columna(m, 0, 0, alto);
      return m.vertices;
    };
    const tambor = vertices(1.7) - vertices(1.0);
    expect(tambor).toBeGreaterThan(0);
    expect(vertices(2.5) - vertices(1.7)).toBe(tambor);
    expect(vertices(0.5)).toBe(vertices(1.0));
  });
});
