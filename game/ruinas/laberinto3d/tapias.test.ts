import { expect, test } from "vitest";
import { MeshBasicMaterial } from "three";
import { Partida } from "../../maze";
import { alcance } from "../paseo/rumbos";
import { TIPO } from "./modelador";
import { construirModelo } from "./modelos";
import { levantarObra, obraVacia } from "./obra";
import { Tapias } from "./tapias";

/** The sheets drawn now, as their four corners. */
function sheets(t: Tapias): number[][][] {
  const g = t.malla.geometry;
  const pos = g.getAttribute("position");
  const r: number[][][] = [];
  for (let k = 0; k < g.drawRange.count / 6; k++) r.push([0, 1, 2, 3].map((c) => [pos.getX(4 * k + c), pos.getY(4 * k + c), pos.getZ(4 * k + c)]));
  return r;
}

// The top of a panel's face, read from the model: its wall-kind vertices on the face plane.
const topes = new Map<string, number>();
function topeDeCara(clave: string): number {
  let t = topes.get(clave);
  if (t === undefined) {
    const g = construirModelo(clave, true);
    const pos = g.getAttribute("position");
    const ras = g.getAttribute("rasgos");
    t = 0;
    for (let v = 0; v < pos.count; v++) if (Math.round(ras.getX(v)) === TIPO.muro && Math.abs(pos.getZ(v)) < 1e-6) t = Math.max(t, pos.getY(v));
    topes.set(clave, t);
  }
  return t;
}

test("each sheet lies within the face of a panel placed on the 30 × 50 board, and the next rebuild draws only its own", () => {
  const p = new Partida({ filas: 30, columnas: 50, semilla: 11 });
  p.previa = true;
  const ruta = p.ruta(p.pos, p.tablero.altares[2])!;
  const tapias = new Tapias(new MeshBasicMaterial());
  const obra = obraVacia();
  for (const pos of [ruta[0], ruta[Math.floor(ruta.length / 2)], ruta[ruta.length - 1]]) {
    levantarObra(p, alcance(p.puntos, pos, 7), obra);
    tapias.poner(obra.muros);
    const caras = obra.piezas
      .filter((q) => q.clave.startsWith("pared"))
      .map((q) => {
        // the face runs along the model's x from −1.8 to 1.8 at z = 0, turned about y by giro
        const c = Math.cos(q.giro);
        const s = Math.sin(q.giro);
        return { a: [q.x - 1.8 * c, q.z + 1.8 * s], b: [q.x + 1.8 * c, q.z - 1.8 * s], tope: topeDeCara(q.clave) };
      });
    const hojas = sheets(tapias);
    expect(hojas.length).toBe(caras.length);
    const cerca = (u: number[], v: number[]) => Math.hypot(u[0] - v[0], u[1] - v[1]) < 1e-4;
    for (const [v0, v1, v2, v3] of hojas) {
      const a = [v0[0], v0[2]];
      const b = [v1[0], v1[2]];
      const cara = caras.find((f) => (cerca(f.a, a) && cerca(f.b, b)) || (cerca(f.a, b) && cerca(f.b, a)));
      expect(cara, `sheet ${a} – ${b}`).toBeDefined();
      expect([v0[1], v1[1]]).toEqual([0, 0]);
      expect(v2[1]).toBeLessThanOrEqual(cara!.tope + 1e-6);
      expect(v3[1]).toBe(v2[1]);
      expect([v2[0], v2[2], v3[0], v3[2]]).toEqual([v1[0], v1[2], v0[0], v0[2]]);
    }
  }
});
