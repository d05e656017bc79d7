import { describe, expect, test } from "vitest";
import { Matrix4, MeshBasicMaterial, Vector3 } from "three";
import { construirModelo } from "./modelos";
import { Lote, piezasDe } from "./lote";

describe("batches of one surface kind", () => {
  const modelo = construirModelo("pared010");
  const piezas = piezasDe(modelo);

  test("a model splits into one piece per surface kind, covering all its triangles", () => {
    expect([...piezas.keys()].sort()).toEqual([...modelo.tipos].sort());
    const total = [...piezas.values()].reduce((n, p) => n + p.idx.length, 0);
    expect(total).toBe(modelo.geometria.index!.count);
  });

  test.each([
    [0, 0, 0, 0],
    [7.2, 0, 3.6, -Math.PI / 2],
    [-1.8, 0.5, 10.8, Math.PI],
    [3.6, 0, -3.6, (-3 * Math.PI) / 2],
  ])("a piece placed at (%f, %f, %f) turned %f lands where the mesh transform puts it", (x, y, z, giro) => {
    const lote = new Lote(new MeshBasicMaterial());
    const pieza = piezas.get("muro")!;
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
    }
    // the second copy's triangles point at its own vertices
    const idx = g.index!;
    expect(idx.getX(pieza.idx.length)).toBe(n + pieza.idx[0]);
    expect(g.drawRange.count).toBe(2 * pieza.idx.length);
  });

  test("refilling keeps nothing of the last rebuild, and growing past the first buffers keeps what was added", () => {
    const lote = new Lote(new MeshBasicMaterial());
    const pieza = piezas.get("muro")!;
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
});
