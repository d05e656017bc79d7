import { describe, expect, test } from "vitest";
import { Matrix4, MeshBasicMaterial, Vector3 } from "three";
import { construirModelo } from "./modelos";
import { Lote, piezaDe } from "./lote";
import type { Oclusion } from "./oclusion";

describe("the floor batch", () => {
  const pieza = piezaDe(construirModelo("suelo5-1"));

  test.each([
    [0, 0, 0, 0],
    [7.2, 0, 3.6, -Math.PI / 2],
    [-1.8, 0.5, 10.8, Math.PI],
    [3.6, 0, -3.6, (-3 * Math.PI) / 2],
  ])("a piece placed at (%f, %f, %f) turned %f lands where the mesh transform puts it", (x, y, z, giro) => {
    const lote = new Lote(new MeshBasicMaterial());
    lote.agregar(pieza, 0, 0, 0, 0);
    lote.agregar(pieza, x, y, z, giro);
    lote.cerrar();
    const g = lote.malla.geometry;
    const n = pieza.pos.length / 3;
    const m = new Matrix4().makeRotationY(giro).setPosition(x, y, z);
    const giroNormal = new Matrix4().makeRotationY(giro);
    const pos = g.getAttribute("position");
    const nor = g.getAttribute("normal");
    for (let v = 0; v < n; v += 7) {
      const esperado = new Vector3(pieza.pos[3 * v], pieza.pos[3 * v + 1], pieza.pos[3 * v + 2]).applyMatrix4(m);
      expect(pos.getX(n + v)).toBeCloseTo(esperado.x, 5);
      expect(pos.getY(n + v)).toBeCloseTo(esperado.y, 5);
      expect(pos.getZ(n + v)).toBeCloseTo(esperado.z, 5);
      const normal = new Vector3(pieza.nor[3 * v], pieza.nor[3 * v + 1], pieza.nor[3 * v + 2]).applyMatrix4(giroNormal);
      expect(nor.getX(n + v)).toBeCloseTo(normal.x, 5);
      expect(nor.getZ(n + v)).toBeCloseTo(normal.z, 5);
      // kind, occlusion and brightness travel unchanged
      for (let c = 0; c < 3; c++) expect(g.getAttribute("rasgos").getComponent(n + v, c)).toBe(pieza.ras[3 * v + c]);
    }
    // the second copy's triangles point at its own vertices
    const idx = g.index!;
    expect(idx.getX(pieza.idx.length)).toBe(n + pieza.idx[0]);
    expect(g.drawRange.count).toBe(2 * pieza.idx.length);
  });

  test("refilling keeps nothing of the last rebuild, and growing past the first buffers keeps what was added", () => {
    const lote = new Lote(new MeshBasicMaterial());
    for (let k = 0; k < 200; k++) lote.agregar(pieza, 3.6 * k, 0, 0, 0);
    lote.cerrar();
    const g = lote.malla.geometry;
    const n = pieza.pos.length / 3;
    expect(g.getAttribute("position").getX(0)).toBeCloseTo(pieza.pos[0], 5);
    expect(g.getAttribute("position").getX(199 * n)).toBeCloseTo(pieza.pos[0] + 3.6 * 199, 4);
    lote.vaciar();
    lote.cerrar();
    expect(g.drawRange.count).toBe(0);
    expect(lote.malla.visible).toBe(false);
  });

  test("the pieces the walls hide leave the drawn triangles and come back when seen; an unchanged set sends nothing", () => {
    const lote = new Lote(new MeshBasicMaterial());
    for (let k = 0; k < 3; k++) lote.agregar(pieza, 3.6 * k, 0, 0, 0);
    lote.cerrar();
    const g = lote.malla.geometry;
    const n = pieza.pos.length / 3;
    const m = pieza.idx.length;
    let tapar = (x: number) => x > 5;
    const oclusion = { tapado: (minX: number) => tapar(minX) } as unknown as Oclusion;
    lote.recortar(oclusion);
    expect(g.drawRange.count).toBe(2 * m);
    tapar = (x) => x < 1;
    lote.recortar(oclusion);
    // the second and third pieces, their indices pointing at their own vertices
    expect(g.drawRange.count).toBe(2 * m);
    expect(g.index!.getX(0)).toBe(n + pieza.idx[0]);
    expect(g.index!.getX(m)).toBe(2 * n + pieza.idx[0]);
    const version = g.index!.version;
    lote.recortar(oclusion);
    expect(g.index!.version).toBe(version);
    tapar = () => true;
    lote.recortar(oclusion);
    expect(lote.malla.visible).toBe(false);
    lote.cerrar();
    expect(g.drawRange.count).toBe(3 * m);
    expect(g.index!.getX(m)).toBe(n + pieza.idx[0]);
  });
});
