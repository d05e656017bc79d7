import { describe, expect, test } from "vitest";
import { Partida } from "../../maze";
import { alcance } from "../paseo/rumbos";
import { LADO, levantarObra } from "./obra";
import { ALTO_MURO, Oclusion } from "./oclusion";
import { construirModelo } from "./modelos";

/** Whether some panel edge stands between the eye and the point, low enough to cover it. */
function cubierto(muros: readonly number[], e: readonly [number, number, number], q: readonly [number, number, number]): boolean {
  const [ex, ey, ez] = e;
  const [qx, qy, qz] = q;
  for (let k = 0; k < muros.length; k += 4) {
    const [ax, az, bx, bz] = muros.slice(k, k + 4);
    const rx = qx - ex;
    const rz = qz - ez;
    const sx = bx - ax;
    const sz = bz - az;
    const den = rx * sz - rz * sx;
    if (Math.abs(den) < 1e-12) continue;
    const t = ((ax - ex) * sz - (az - ez) * sx) / den;
    const u = ((ax - ex) * rz - (az - ez) * rx) / den;
    if (t <= 0 || t >= 1 || u < 0 || u > 1) continue;
    const y = ey + (qy - ey) * t;
    if (y >= 0 && y <= ALTO_MURO) return true;
  }
  return false;
}

function azar(semilla: number): () => number {
  let s = semilla >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

describe("what the walls hide", () => {
  test.each([
    ["classic", new Partida(), 3],
    ["30 × 50", new Partida({ filas: 30, columnas: 50, semilla: 11 }), 7],
  ])("on the %s board nothing it hides can be seen, and it hides much", (_, p, semilla) => {
    const r = azar(semilla);
    const o = new Oclusion();
    let probadas = 0;
    let tapadas = 0;
    const ids = [...p.puntos.keys()];
    for (let n = 0; n < 12; n++) {
      const desde = ids[Math.floor(r() * ids.length)];
      const enAlcance = alcance(p.puntos, desde);
      const obra = levantarObra(p, enAlcance);
      o.muros(obra.muros);
      const a = p.puntos.get(desde)!;
      // the eye at the point or part of the way to a neighbour, as while stepping
      const b = p.puntos.get(a.vecinos[Math.floor(r() * a.vecinos.length)] ?? desde)!;
      const f = r();
      const ojo = [LADO * (a.i + (b.i - a.i) * f), 1.56 + 0.09 * r(), LADO * (a.j + (b.j - a.j) * f)] as const;
      o.mirar(ojo[0], ojo[2], ojo[1]);
      for (const id of enAlcance.keys()) {
        const c = p.puntos.get(id)!;
        for (let m = 0; m < 6; m++) {
          const w = 0.2 + 2.2 * r();
          const d = 0.2 + 2.2 * r();
          const x = LADO * c.i + (r() - 0.5) * 3;
          const z = LADO * c.j + (r() - 0.5) * 3;
          // tops from a flagstone to past the panels' crowns
          const arriba = [0.02, 2.5, 5.6, 6.8, 8][m % 5];
          probadas++;
          if (!o.tapado(x - w / 2, z - d / 2, x + w / 2, z + d / 2, arriba)) continue;
          tapadas++;
          for (let s = 0; s <= 4; s++)
            for (let t = 0; t <= 4; t++)
              for (const y of [0, arriba / 2, arriba]) {
                const q = [x - w / 2 + (w * s) / 4, y, z - d / 2 + (d * t) / 4] as const;
                if (!cubierto(obra.muros, ojo, q)) throw new Error(`hidden but seen: ${q} from ${ojo}`);
              }
        }
      }
    }
    expect(tapadas / probadas).toBeGreaterThan(0.3);
  });

  // A corridor along x with walls at z = ±1.8, closed at x = −1.8, with a side
  // opening on the north between x = 1.8 and 5.4.
  const pasillo = [
    ...[-1.8, 1.8, 5.4, 9].flatMap((x) => [x, 1.8, x + 3.6, 1.8]),
    ...[-1.8, 5.4, 9].flatMap((x) => [x, -1.8, x + 3.6, -1.8]),
    ...[1.8, 5.4].flatMap((x) => [x, -1.8, x, -5.4]),
    -1.8,
    -1.8,
    -1.8,
    1.8,
  ];
  test.each([
    ["a low box behind the south wall is hidden", [2, 4, 3, 5, 2], true],
    ["a box in the corridor is seen", [8, -0.5, 9, 0.5, 1], false],
    ["a box seen through the side opening is seen", [4.6, -5, 5.2, -4, 1], false],
    ["a tall top behind a near wall is hidden", [2, 4, 3, 5, 7], true],
    ["a tall top just behind a far stretch of wall shows over it", [12, 2, 12.5, 2.5, 7.5], false],
    ["a box behind the corner of two walls is hidden by both together", [-4.5, 3.2, -3.7, 4, 3], true],
  ] as const)("%s", (_, caja, tapada) => {
    const o = new Oclusion();
    o.muros(pasillo);
    o.mirar(0.3, 0, 1.604);
    const [x0, z0, x1, z1, y] = caja;
    expect(o.tapado(x0, z0, x1, z1, y)).toBe(tapada);
  });

  test("before the first look nothing is hidden, and a box around the eye never is", () => {
    const o = new Oclusion();
    o.muros(pasillo);
    expect(o.tapado(2, 4, 3, 5, 2)).toBe(false);
    o.mirar(0, 0, 1.6);
    expect(o.tapado(-1, -1, 1, 1, 0.1)).toBe(false);
  });

  test.each(["pared000", "pared010", "pared100", "pared210", "pared310", "pared401", "pared411"])(
    "the face of %s covers its whole edge up to the height the test trusts",
    (clave) => {
      // the kind-1 (wall) triangles lying in the panel's plane reach both ends of the edge, the floor and the crown
      const g = construirModelo(clave);
      const pos = g.getAttribute("position");
      const ras = g.getAttribute("rasgos");
      let [minX, maxX, minY, maxY] = [Infinity, -Infinity, Infinity, -Infinity];
      for (let v = 0; v < pos.count; v++) {
        if (Math.round(ras.getX(v)) !== 1 || Math.abs(pos.getZ(v)) > 1e-6) continue;
        minX = Math.min(minX, pos.getX(v));
        maxX = Math.max(maxX, pos.getX(v));
        minY = Math.min(minY, pos.getY(v));
        maxY = Math.max(maxY, pos.getY(v));
      }
      expect(minX).toBeLessThanOrEqual(-1.8 + 1e-6);
      expect(maxX).toBeGreaterThanOrEqual(1.8 - 1e-6);
      expect(minY).toBeLessThanOrEqual(1e-6);
      expect(maxY).toBeGreaterThanOrEqual(ALTO_MURO - 1e-6);
    },
  );
});
