import { describe, expect, test } from "vitest";
import { BoxGeometry, PlaneGeometry, type BufferGeometry } from "three";
import { mergeGeometries } from "three/examples/jsm/utils/BufferGeometryUtils.js";
import { apartarFamilias, apartarMuros, familiaDe, FAMILIAS, materialDeFamilia, partirCerrados, programasDeGrupos } from "./cerrados";
import { TIPO, TIPOS_VALIDOS } from "./modelador";
import { construirModelo } from "./modelos";

/** The triangles as sorted corner lists, to compare sets regardless of order. */
function triangulos(g: BufferGeometry, desde = 0, cuantos = g.index!.count): string[] {
  const idx = g.index!;
  const pos = g.getAttribute("position");
  const r: string[] = [];
  for (let k = desde; k < desde + cuantos; k += 3) {
    const esquinas = [0, 1, 2].map((c) => {
      const v = idx.getX(k + c);
      // a corner's vertices may be moved onto one point by a few millionths: -0.0000 is 0.0000
      return [pos.getX(v), pos.getY(v), pos.getZ(v)].map((x) => (Math.round(x * 1e4) / 1e4 + 0).toFixed(4)).join(",");
    });
    r.push(esquinas.join(" "));
  }
  return r.sort();
}

describe("closed solids drawn one-sided", () => {
  test("an outward box is closed; a sheet, an inside-out box and a box with a missing face are not", () => {
    const caja = new BoxGeometry(1, 1, 1).translate(3, 0, 0);
    const hoja = new PlaneGeometry(1, 1).translate(0, 3, 0);
    const alReves = new BoxGeometry(1, 1, 1).translate(-3, 0, 0);
    const ia = alReves.index!;
    for (let k = 0; k < ia.count; k += 3) {
      const a = ia.getX(k);
      ia.setX(k, ia.getX(k + 1));
      ia.setX(k + 1, a);
    }
    const abierta = new BoxGeometry(1, 1, 1).translate(0, -3, 0);
    abierta.setIndex(Array.from(abierta.index!.array).slice(6));
    const g = mergeGeometries([caja, hoja, alReves, abierta])!;
    const antes = triangulos(g);
    const cerrados = partirCerrados(g);
    expect(cerrados).toBe(12);
    expect(g.groups).toEqual([
      { start: 0, count: 36, materialIndex: 0 },
      { start: 36, count: g.index!.count - 36, materialIndex: 1 },
    ]);
    expect(triangulos(g, 0, 36)).toEqual(triangulos(caja));
    // every triangle is still there, once
    expect(triangulos(g)).toEqual(antes);
  });

  test("two boxes standing on one shared face are closed, as a column's drums are; glued to an open one they are not", () => {
    const abajo = new BoxGeometry(1, 1, 1);
    // a few millionths off, as sums of transformed parts come out
    const arriba = new BoxGeometry(1, 1, 1).translate(3e-6, 1 - 2e-6, 0);
    const juntas = mergeGeometries([abajo, arriba])!;
    expect(partirCerrados(juntas)).toBe(24);
    // the shared face's corners are then one point exactly, so no hairline shows between the two
    const y = juntas.getAttribute("position");
    const alturas = new Set(Array.from({ length: y.count }, (_, v) => y.getY(v)).filter((h) => Math.abs(h - 0.5) < 1e-3));
    expect([...alturas]).toHaveLength(1);
    // asked to keep glued parts apart, neither box is closed
    expect(partirCerrados(mergeGeometries([new BoxGeometry(1, 1, 1), new BoxGeometry(1, 1, 1).translate(0, 1, 0)])!, false)).toBe(0);
    const abierta = new BoxGeometry(1, 1, 1).translate(0, 1, 0);
    // the top face gone: the shared face's edges stay balanced, the open rim does not
    abierta.setIndex(Array.from(abierta.index!.array).filter((_, k) => Math.floor(k / 6) !== 2));
    const conAbierta = mergeGeometries([new BoxGeometry(1, 1, 1), abierta])!;
    expect(partirCerrados(conAbierta)).toBe(0);
  });

  test.each(["pared010", "arco0", "mensula", "olimpo1"])("%s keeps every triangle and has closed solids", (clave) => {
    const g = construirModelo(clave, true);
    const antes = triangulos(g);
    const cerrados = partirCerrados(g);
    expect(cerrados).toBeGreaterThan(0);
    expect(triangulos(g)).toEqual(antes);
  });

  test.each(["pared010", "pared300"])("%s puts its wall face, and nothing else, in a third group after the other two", (clave) => {
    const g = construirModelo(clave, true);
    const antes = triangulos(g);
    partirCerrados(g);
    const [cerrados, resto] = g.groups.map((x) => ({ ...x }));
    expect(apartarMuros(g)).toBe(2);
    const ras = g.getAttribute("rasgos");
    const tipoDe = (k: number) => Math.round(ras.getX(g.index!.getX(k)));
    expect(g.groups).toEqual([cerrados, { ...resto, count: resto.count - 6 }, { start: resto.start + resto.count - 6, count: 6, materialIndex: 2 }]);
    for (let k = 0; k < g.index!.count; k++) expect(tipoDe(k) === TIPO.muro, `index ${k}`).toBe(k >= g.groups[2].start);
    expect(triangulos(g)).toEqual(antes);
  });

  test.each(["pared101", "pared010", "arco1", "ara", "olimpo3", "escudo", "cuerpo-m", "pierna-m"])(
    "%s moves each triangle of one family to that family's group on its own side, and keeps every triangle once",
    (clave) => {
      const g = construirModelo(clave, true);
      const antes = triangulos(g);
      partirCerrados(g);
      const cerradosAntes = triangulos(g, g.groups[0].start, g.groups[0].count);
      apartarMuros(g);
      const muros = g.groups.filter((x) => x.materialIndex === 2).flatMap((x) => triangulos(g, x.start, x.count));
      expect(apartarFamilias(g)).toBeGreaterThan(0);
      const ras = g.getAttribute("rasgos");
      const idx = g.index!;
      const familias = (k: number) => [0, 1, 2].map((c) => familiaDe(Math.round(ras.getX(idx.getX(k + c)))));
      const programas = programasDeGrupos();
      // the groups tile the index, in order, and each holds only what its program shades
      let fin = 0;
      for (const x of g.groups) {
        expect(x.start).toBe(fin);
        fin += x.count;
        const m = x.materialIndex ?? 0;
        for (let k = x.start; k < x.start + x.count; k += 3) {
          const f = familias(k);
          const una = f[0] > 0 && f.every((v) => v === f[0]);
          if (m === 0 || m === 1) expect(una, `a triangle of family ${f[0]} left in group ${m}`).toBe(false);
          else if (m > 2) expect(f, `group ${m} at ${k}`).toEqual([programas[m].familia, programas[m].familia, programas[m].familia]);
        }
      }
      expect(fin).toBe(idx.count);
      const de = (unLado: boolean) =>
        g.groups
          .filter((x) => !programas[x.materialIndex ?? 0].muro && programas[x.materialIndex ?? 0].unLado === unLado)
          .flatMap((x) => triangulos(g, x.start, x.count));
      // one-sided before, one-sided after; the wall face untouched
      expect(de(true).sort()).toEqual(cerradosAntes);
      expect(g.groups.filter((x) => x.materialIndex === 2).flatMap((x) => triangulos(g, x.start, x.count))).toEqual(muros);
      expect(triangulos(g)).toEqual(antes);
    },
  );

  test("every kind but floor and wall face has a family, and each family's two groups name its program", () => {
    const porFamilia = new Map<number, number[]>();
    for (let t = 0; t < TIPOS_VALIDOS; t++) porFamilia.set(familiaDe(t), [...(porFamilia.get(familiaDe(t)) ?? []), t]);
    expect(porFamilia.get(0)).toEqual([TIPO.suelo, TIPO.muro]);
    expect([...porFamilia.keys()].sort()).toEqual([0, 1, 2, 3, 4, 5, 6]);
    const programas = programasDeGrupos();
    expect(programas).toHaveLength(3 + 2 * FAMILIAS);
    for (let f = 1; f <= FAMILIAS; f++) {
      expect(programas[materialDeFamilia(f, 0)]).toEqual({ muro: false, familia: f, unLado: true });
      expect(programas[materialDeFamilia(f, 1)]).toEqual({ muro: false, familia: f, unLado: false });
    }
  });
});
