import { describe, expect, it } from "vitest";
import { Cnosos } from "../../cnosos";
import { T, apartados, avanzar, enLucha, minotauroQuieto, primero, tipos } from "./apoyo";

describe("a duel that has not started", () => {
  it("ignores steps until its owner sets it fighting", () => {
    for (const modo of ["listo", "victoria", "derrota"] as const) {
      const d = Cnosos.nueva(5);
      d.modo = modo;
      const antes = JSON.stringify(d);
      avanzar(d, 30, T.corte | T.der);
      expect(JSON.stringify(d)).toBe(antes);
    }
    expect(Cnosos.nueva(5).t).toBe(0);
  });

  it("takes the seed as unsigned 32-bit, 1 by default", () => {
    expect(Cnosos.nueva().semilla).toBe(1);
    expect(Cnosos.nueva(-1).semilla).toBe(4294967295);
    expect(Cnosos.nueva(2 ** 32 + 7).semilla).toBe(7);
  });
});

describe("the heavy attack", () => {
  // Held in steps 1..n, released in step n + 1.
  it.each([
    { n: 1, accion: "estocada", carga: 2 },
    { n: 26, accion: "estocada", carga: 27 },
    { n: 27, accion: "ciclón", carga: 28 },
  ])("held $n step(s) counts $carga and releases into $accion", ({ n, accion }) => {
    const d = enLucha(1, apartados);
    const sucesos = avanzar(d, n + 1, (i) => (i <= n ? T.fuerte : 0));
    expect(tipos(sucesos)).toEqual(["cargar", "filo"]);
    expect(primero(sucesos, "cargar")!.paso).toBe(1);
    expect(primero(sucesos, "filo")!.paso).toBe(n + 1);
    expect(d.h.accion).toBe(accion);
    expect(d.h.carga).toBe(0);
  });

  it("releases by itself when the count reaches 55", () => {
    const d = enLucha(1, apartados);
    const sucesos = avanzar(d, 60, T.fuerte);
    expect(primero(sucesos, "filo")!.paso).toBe(55);
    expect(d.h.accion).toBe("ciclón");
  });

  it("costs 20 stamina and walks slowly while charging", () => {
    const d = enLucha(1, apartados);
    avanzar(d, 1, T.fuerte | T.abajo);
    expect(d.energia).toBe(80);
    expect(d.h.vel).toBe(0.43);
    const sin = enLucha(1, (d) => {
      apartados(d);
      d.energia = 19;
    });
    expect(tipos(avanzar(sin, 1, T.fuerte))).toEqual(["fatiga"]);
    expect(sin.h.accion).toBe("");
    expect(sin.energia).toBeCloseTo(19.8, 12);
  });
});

describe("the cut chain", () => {
  // A press at each of the given steps (1-based), nothing in between.
  function cortes(pulsos: number[]): string[] {
    const d = enLucha(1, apartados);
    const vistos: string[] = [];
    const ultimo = pulsos[pulsos.length - 1] + 40;
    for (let i = 1; i <= ultimo; i++) {
      const filo = avanzar(d, 1, pulsos.includes(i) ? T.corte : 0).some((s) => s.tipo === "filo");
      if (filo) vistos.push(d.h.accion);
    }
    return vistos;
  }

  it("goes tajo, reves, remate and starts over", () => {
    // Each press lands the step the previous move ends: 22, 24 and 36 steps.
    expect(cortes([1, 23, 47, 83])).toEqual(["tajo", "reves", "remate", "tajo"]);
  });

  it("starts over when the next cut begins 44 or more steps after the last", () => {
    expect(cortes([1, 44])).toEqual(["tajo", "reves"]);
    expect(cortes([1, 45])).toEqual(["tajo", "tajo"]);
  });

  it("keeps a press made while busy for 12 steps", () => {
    // Pressed in step 11 of a 22-step cut: used when it ends, in step 23.
    expect(cortes([1, 12])).toEqual(["tajo", "reves"]);
    // Pressed in step 11 of the cut: the buffer is empty again by step 23.
    expect(cortes([1, 11])).toEqual(["tajo"]);
  });
});

describe("the dodge roll", () => {
  it("cancels a cut only from the third step after its contact", () => {
    const d = enLucha(1, apartados);
    avanzar(d, 1, T.corte);
    // Step i below has f = i; pressed at f = 4, the roll waits in the buffer
    // until f = 10 (contact 7 + 3).
    const sucesos = avanzar(d, 12, (i) => (i === 4 ? T.rodar : 0));
    expect(primero(sucesos, "evadir")!.paso).toBe(10);
    expect(d.h.accion).toBe("paso");
  });

  it("rolls away from the minotaur when no direction is held, and not in the air", () => {
    const d = enLucha(1, (d) => minotauroQuieto(d, 2, 0));
    Object.assign(d.h, { x: 0, z: 0 });
    avanzar(d, 1, T.rodar);
    expect(d.h.direccion).toBeCloseTo(-Math.PI / 2, 12);
    expect(d.h.x).toBeLessThan(0);
    expect(d.energia).toBe(77);

    const aire = enLucha(1, apartados);
    avanzar(aire, 1, T.salto);
    expect(tipos(avanzar(aire, 3, (i) => (i === 2 ? T.rodar : 0)))).toEqual([]);
  });
});

describe("the guard", () => {
  it("opens a parry window on a fresh press, not again within 27 steps", () => {
    for (const [espera, abre] of [
      [26, false],
      [27, true],
    ] as const) {
      const d = enLucha(1, apartados);
      avanzar(d, 1, T.guardia);
      expect(d.h.parada).toBe(12);
      avanzar(d, espera - 1, 0);
      avanzar(d, 1, T.guardia);
      expect(d.h.parada > 0).toBe(abre);
    }
  });

  it("holding it counts cubre, and letting go clears it", () => {
    const d = enLucha(1, apartados);
    avanzar(d, 40, T.guardia);
    expect(d.h.cubre).toBe(40);
    expect(d.h.parada).toBe(0);
    avanzar(d, 1, 0);
    expect(d.h.cubre).toBe(0);
  });
});

describe("the thunder", () => {
  it("needs a full gauge", () => {
    const d = enLucha(1, (d) => {
      apartados(d);
      d.furia = 99;
    });
    expect(tipos(avanzar(d, 3, T.rayo))).toEqual([]);
    d.furia = 100;
    avanzar(d, 1, 0);
    expect(tipos(avanzar(d, 1, T.rayo))).toEqual(["llamada"]);
    expect(d.h.accion).toBe("trueno");
    expect(d.furia).toBe(0);
    expect(d.h.inv).toBe(63);
  });
});
