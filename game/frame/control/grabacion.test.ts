// The replay re-simulates the recorded fight bit for bit; batches keep their
// layout and their sequence rules.
import { describe, expect, test } from "vitest";
import { Cnosos, type DueloCnosos } from "../../rules";
import { aleatorio } from "../../maze";
import { abrirCine, posicionar, saltarCine } from "./cine";
import { clonarDuelo, copiarDuelo } from "./copia";
import { Grabacion, maximoFragmentos } from "./grabacion";
import { Cola, Lote, leerLote, palabraDeLote } from "./lote";

// A scripted fighter: walks in, cuts, guards, rolls; deterministic from its seed.
function jugador(semilla: number): (t: number) => number {
  const r = aleatorio(semilla);
  return (t) => {
    const w = r();
    if (t % 40 < 12) return 2;
    if (w < 0.3) return 16;
    if (w < 0.45) return 64;
    if (w < 0.5) return 128;
    if (w < 0.55) return 32;
    return 0;
  };
}

function pelear(semilla: number, pasos: number) {
  const d = Cnosos.nueva(semilla);
  d.modo = "lucha";
  const g = new Grabacion();
  const vistos = new Map<number, string>();
  const mano = jugador(semilla);
  for (let k = 0; k < pasos && d.modo === "lucha"; k++) {
    const w = mano(d.t);
    g.recordar(d, w);
    Cnosos.paso(d, w);
    vistos.set(d.t, JSON.stringify(d));
  }
  return { d, g, vistos };
}

describe("replay", () => {
  test.each([1, 42, 9001])("seed %i: every kept step re-simulates to the live record, forwards and backwards", (semilla) => {
    const { d, g, vistos } = pelear(semilla, 1500);
    const c = abrirCine(g)!;
    expect(c.hasta).toBe(d.t);
    expect(c.desde).toBe(g.fragmento(0).desde);
    // 14 fragments of 30 steps: between 6.5 and 7 seconds back
    expect(d.t - c.desde).toBeGreaterThanOrEqual(13 * 30);
    expect(d.t - c.desde).toBeLessThanOrEqual(maximoFragmentos * 30);
    const pasos: number[] = [];
    for (let p = c.desde + 1; p <= c.hasta; p += 7) pasos.push(p);
    for (const p of [...pasos, ...pasos.slice().reverse()]) {
      saltarCine(c, p);
      const r = posicionar(c, g, p)!;
      expect(JSON.stringify(r), `step ${p}`).toBe(vistos.get(p));
    }
  });

  test("a fight that ends is replayed to its last step and result", () => {
    // a minotaur left alone wins; the recording holds the knock-out
    const d = Cnosos.nueva(3);
    d.modo = "lucha";
    const g = new Grabacion();
    while (d.modo === "lucha") {
      g.recordar(d, 0);
      Cnosos.paso(d, 0);
    }
    const c = abrirCine(g)!;
    const fin = posicionar(c, g, c.hasta)!;
    expect(fin.modo).toBe("derrota");
    expect(JSON.stringify(fin)).toBe(JSON.stringify(d));
  });

  test("a new record starts a new recording", () => {
    const { g } = pelear(5, 200);
    const otro = Cnosos.nueva(6);
    otro.modo = "lucha";
    g.recordar(otro, 0);
    expect(g.origen).toBe(otro);
    expect(g.cuantos).toBe(1);
  });

  test("copying in place gives an equal, independent record", () => {
    const { d } = pelear(8, 300);
    const destino = clonarDuelo(Cnosos.nueva(1));
    copiarDuelo(destino, d);
    expect(destino).toEqual(d);
    destino.h.x = 99;
    destino.eventos.length = 0;
    expect(d.h.x).not.toBe(99);
    expect(d.eventos.length).toBeGreaterThan(0);
  });
});

describe("room batches", () => {
  test("six words make a 20-byte message with the duel number and first step", () => {
    const l = new Lote();
    for (let k = 0; k < 6; k++) l.poner(k * 100 + 1);
    expect(l.lleno()).toBe(true);
    const m = l.cerrar(65537, 1006);
    expect(m.length).toBe(20);
    expect([m[1], m[2], m[3]]).toEqual([255, 1, 0]);
    expect(leerLote(m, { numero: 0, t0: 0, n: 0 })).toEqual({ numero: 1, t0: 1000, n: 6 });
    expect(Array.from({ length: 6 }, (_, k) => palabraDeLote(m, k))).toEqual([1, 101, 201, 301, 401, 501]);
    expect(l.n).toBe(0);
  });

  test("a shorter last batch keeps the same layout", () => {
    const l = new Lote();
    l.poner(16);
    l.poner(2);
    const m = l.cerrar(3, 50);
    expect(m.length).toBe(12);
    expect(leerLote(m, { numero: 0, t0: 0, n: 0 })).toEqual({ numero: 3, t0: 48, n: 2 });
  });

  test.each([
    ["too short", new Uint8Array([0, 255, 0, 0, 0, 0, 0, 0, 1])],
    ["not a batch", new Uint8Array([0, 7, 0, 0, 0, 0, 0, 0, 1, 0])],
    ["half a word", new Uint8Array([0, 255, 0, 0, 0, 0, 0, 0, 1, 0, 1])],
  ])("%s is refused", (_, bytes) => {
    expect(leerLote(bytes, { numero: 0, t0: 0, n: 0 })).toBeNull();
  });

  test("the queue keeps arrival order across growth", () => {
    const c = new Cola();
    for (let k = 0; k < 200; k++) c.poner(k);
    const fuera = Array.from({ length: 200 }, () => c.sacar());
    expect(fuera).toEqual(Array.from({ length: 200 }, (_, k) => k));
    expect(c.sacar()).toBe(0);
  });
});

test("a record survives the copy used by snapshots with every optional field", () => {
  const d: DueloCnosos = Cnosos.nueva(11);
  d.h.direccion = 1.5;
  d.b.golpe = true;
  const c = clonarDuelo(d);
  expect(JSON.stringify(c)).toBe(JSON.stringify(d));
});
