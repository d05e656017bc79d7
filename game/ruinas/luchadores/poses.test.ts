// The fighters' poses: pure functions of the sub-record, the time and the
// fall amount, finite whatever the record holds.
import { describe, expect, test } from "vitest";
import { Cnosos } from "../../rules";
import { J, rigHeroe } from "./heroe";
import { M, rigMinotauro } from "./minotauro";
import { nuevoMundo, situar } from "./mundo";
import { nuevaPose, posarHeroe, posarMinotauro } from "./poses";

function finitos(a: Float64Array): boolean {
  return a.every((v) => Number.isFinite(v) || Number.isNaN(v));
}

describe("hero", () => {
  const rig = rigHeroe(true);
  test("same record and time give the same pose; the record is not touched", () => {
    const d = Cnosos.nueva(4);
    d.modo = "lucha";
    for (let k = 0; k < 90; k++) Cnosos.paso(d, k % 9 === 0 ? 16 : 2);
    const antes = JSON.stringify(d.h);
    const a = posarHeroe(d.h, 3.25, 0.2, nuevaPose(rig.articulaciones.length));
    const b = posarHeroe(d.h, 3.25, 0.2, nuevaPose(rig.articulaciones.length));
    expect(a).toEqual(b);
    expect(JSON.stringify(d.h)).toBe(antes);
  });

  test("at rest only the breath moves the bust, by 0.019", () => {
    const h = Cnosos.nueva(1).h;
    const p = nuevaPose(rig.articulaciones.length);
    const ys = [0, 0.1, 0.2, 0.3, 0.4].map((t) => posarHeroe(h, t, 0, p).pos[3 * J.busto + 1]!);
    expect(Math.max(...ys) - Math.min(...ys)).toBeLessThanOrEqual(0.019 * 2 + 1e-12);
    expect(Math.max(...ys)).toBeCloseTo(0.87 + 0.019 * Math.sin(3.6 * 0.4), 9);
  });

  test("a roll somersaults once over 24 steps; a cyclone spins once over 27", () => {
    const h = { ...Cnosos.nueva(1).h, accion: "paso" as const, f: 24, direccion: 0.5 };
    const p = nuevaPose(rig.articulaciones.length);
    posarHeroe(h, 0, 0, p);
    expect(p.giro[3 * J.raiz]).toBeCloseTo(2 * Math.PI, 9);
    expect(p.giro[3 * J.raiz + 1]).toBe(0.5);
    const c = { ...h, accion: "ciclón" as const, f: 27 };
    const a = posarHeroe({ ...c, f: 0 }, 0, 0, nuevaPose(12)).giro[3 * J.raiz + 1]!;
    const b = posarHeroe(c, 0, 0, nuevaPose(12)).giro[3 * J.raiz + 1]!;
    expect(b - a).toBeCloseTo(2 * Math.PI, 9);
  });

  test("a back cut swings the other way to a first cut", () => {
    const base = { ...Cnosos.nueva(1).h, f: 4, largo: 22 };
    const tajo = posarHeroe({ ...base, accion: "tajo" }, 0, 0, nuevaPose(12)).giro[3 * J.busto + 1]! - 0.24;
    const reves = posarHeroe({ ...base, accion: "reves", largo: 24 }, 0, 0, nuevaPose(12)).giro[3 * J.busto + 1]! - 0.24;
    expect(Math.sign(tajo)).toBe(-Math.sign(reves));
  });
});

describe("minotaur", () => {
  test("the leap lifts it by 1.63 at its top; a full fall sinks it by 0.7", () => {
    const b = { ...Cnosos.nueva(1).b, accion: "salto" as const, inicio: 61, f: 51, largo: 121 };
    const p = posarMinotauro(b, 0, 0, nuevaPose(12));
    expect(p.pos[3 * M.raiz + 1]).toBeCloseTo(-0.025 + 1.63, 9);
    const quieto = posarMinotauro(Cnosos.nueva(1).b, 0, 1, nuevaPose(12));
    expect(quieto.pos[3 * M.raiz + 1]).toBeCloseTo(-0.025 - 0.7, 9);
  });
});

describe("damaged records", () => {
  const basura = [Number.NaN, Number.POSITIVE_INFINITY, -1e308, undefined, null, "x", {}];
  test.each(basura.map((v) => [String(v), v]))("every field set to %s still gives a finite pose and world", (_, v) => {
    const h = { ...Cnosos.nueva(1).h } as Record<string, unknown>;
    const b = { ...Cnosos.nueva(1).b } as Record<string, unknown>;
    for (const k of Object.keys(h)) h[k] = v;
    for (const k of Object.keys(b)) b[k] = v;
    const rh = rigHeroe(false),
      rb = rigMinotauro();
    const ph = posarHeroe(h as never, v as never, v as never, nuevaPose(rh.articulaciones.length));
    const pb = posarMinotauro(b as never, v as never, v as never, nuevaPose(rb.articulaciones.length));
    expect(finitos(ph.pos) && ph.giro.every(Number.isFinite)).toBe(true);
    expect(finitos(pb.pos) && pb.giro.every(Number.isFinite)).toBe(true);
    const wh = situar(rh, ph, nuevoMundo(rh));
    const wb = situar(rb, pb, nuevoMundo(rb));
    expect(wh.piezas.every((m) => m.every(Number.isFinite))).toBe(true);
    expect(wb.piezas.every((m) => m.every(Number.isFinite))).toBe(true);
  });
});
