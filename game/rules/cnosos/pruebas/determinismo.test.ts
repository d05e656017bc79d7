import { describe, expect, it } from "vitest";
import { Cnosos, type DueloCnosos } from "../../cnosos";
import { alMillonesimo, hipotenusa, redondear } from "../calculo";
import { canonico, enLucha, generador, jugador } from "./apoyo";

/** Runs until the duel ends or `pasos` steps, restarting nothing. */
function pelea(d: DueloCnosos, teclas: (i: number) => number, pasos: number, cada?: (i: number) => void): void {
  for (let i = 1; i <= pasos && d.modo === "lucha"; i++) {
    Cnosos.paso(d, teclas(i));
    cada?.(i);
  }
}

describe("lock-step", () => {
  it("two records from one seed stay identical, also when one travels as JSON every step", () => {
    for (const semilla of [1, 977, 4294967295]) {
      const a = enLucha(semilla);
      let b = enLucha(semilla);
      const palabras: number[] = [];
      const jugar = jugador(semilla);
      for (let i = 0; i < 4000; i++) palabras.push(jugar(i));
      let pasos = 0;
      for (let i = 0; i < palabras.length && a.modo === "lucha"; i++) {
        b = JSON.parse(JSON.stringify(b)) as DueloCnosos;
        Cnosos.paso(a, palabras[i]);
        Cnosos.paso(b, palabras[i]);
        expect(canonico(b)).toBe(canonico(a));
        pasos++;
      }
      // A real fight: events happened and the duel moved on.
      expect(a.sec).toBeGreaterThan(20);
      expect(pasos).toBeGreaterThan(500);
    }
  });

  it("a copy taken mid-fight continues exactly like the original", () => {
    const a = enLucha(31);
    const jugar = jugador(5);
    const palabras = Array.from({ length: 3000 }, (_, i) => jugar(i));
    pelea(a, (i) => palabras[i - 1], 700);
    const b = JSON.parse(JSON.stringify(a)) as DueloCnosos;
    const c = structuredClone(a);
    for (let i = 700; i < 3000 && a.modo === "lucha"; i++) {
      Cnosos.paso(a, palabras[i]);
      Cnosos.paso(b, palabras[i]);
      Cnosos.paso(c, palabras[i]);
    }
    expect(canonico(b)).toBe(canonico(a));
    expect(canonico(c)).toBe(canonico(a));
  });

  it("different seeds lead to different fights", () => {
    const a = enLucha(1);
    const b = enLucha(2);
    pelea(a, () => 0, 400);
    pelea(b, () => 0, 400);
    expect(canonico(a)).not.toBe(canonico(b));
  });
});

describe("numbers", () => {
  it("the inline hypot gives the same bits as Math.hypot", () => {
    const azar = generador(8);
    const valor = () => (azar() / 2 ** 32 - 0.5) * 10 ** ((azar() % 9) - 4);
    const distintos: number[][] = [];
    for (let i = 0; i < 200000; i++) {
      const a = valor();
      const b = i % 7 === 0 ? 0 : valor();
      if (hipotenusa(a, b) !== Math.hypot(a, b)) distintos.push([a, b]);
    }
    expect(distintos.slice(0, 5)).toEqual([]);
    for (const [a, b] of [
      [0, 0],
      [-0, 3],
      [Infinity, 1],
      [NaN, 1],
      [1e-320, 1e-320],
    ]) {
      expect(Object.is(hipotenusa(a, b), Math.hypot(a, b))).toBe(true);
    }
  });

  it("positions snap to millionths and never keep a negative zero", () => {
    expect(alMillonesimo(0.1234564999)).toBe(0.123456);
    expect(alMillonesimo(-0.0000004)).toBe(0);
    expect(Object.is(alMillonesimo(-0.0000004), 0)).toBe(true);
    // Halves go toward +∞, decided on the exact double (adding 0.5 would
    // turn 0.49999999999999994 into 1).
    expect(redondear(-2.5)).toBe(-2);
    expect(redondear(0.49999999999999994)).toBe(0);
  });

  it("every fighter coordinate is a multiple of 1e-6 after each step", () => {
    const d = enLucha(12);
    const jugar = jugador(12);
    pelea(d, jugar, 1500, () => {
      for (const v of [d.h.x, d.h.z, d.h.a, d.b.x, d.b.z, d.b.a]) expect(alMillonesimo(v)).toBe(v);
    });
  });
});
