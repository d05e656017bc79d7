import { describe, expect, it } from "vitest";
import type { DueloCnosos, NombreArte } from "../../cnosos";
import { T, avanzar, enLucha } from "./apoyo";

// The duel's generator, written independently with big integers.
function siguiente(s: number): number {
  return Number((BigInt(s) * 1664525n + 1013904223n) % 4294967296n);
}

/** The minotaur one step from the end of its stalk, the hero r away. */
function aPuntoDeElegir(semilla: number, r: number, cambios: (d: DueloCnosos) => void = () => {}): DueloCnosos {
  return enLucha(semilla, (d) => {
    Object.assign(d.h, { x: -r / 2, z: 0 });
    Object.assign(d.b, { x: r / 2, z: 0, accion: "acecho", f: 9, largo: 10 });
    d.orden = 1;
    cambios(d);
  });
}

const SERENO: NombreArte[] = ["hacha", "barrido", "vuelta", "sismo", "hacha"];
const FURIOSO: NombreArte[] = ["vuelta", "barrido", "sismo", "hacha", "barrido", "salto"];
const LEJOS: NombreArte[] = ["cuernos", "salto", "cuernos"];

describe("choosing an attack", () => {
  it.each([
    { lista: "calm", r: 2, furioso: false, candidatos: SERENO },
    { lista: "furious", r: 2, furioso: true, candidatos: FURIOSO },
    { lista: "far", r: 3, furioso: false, candidatos: LEJOS },
  ])("draws from the $lista list, never repeating the last attack", ({ r, furioso, candidatos }) => {
    for (const semilla of [1, 2, 99, 123456, 4000000000]) {
      for (const ultima of [undefined, ...new Set(candidatos)]) {
        const d = aPuntoDeElegir(semilla, r, (d) => {
          d.furioso = furioso;
          d.b.ultima = ultima;
        });
        avanzar(d, 1);
        const quedan = candidatos.filter((c) => c !== ultima);
        const s = siguiente(semilla);
        expect(d.semilla).toBe(s);
        expect(d.b.accion).toBe(quedan[Math.floor((s / 4294967296) * quedan.length)]);
        expect(d.orden).toBe(2);
      }
    }
  });

  it("a furious minotaur winds up faster", () => {
    const d = aPuntoDeElegir(5, 3, (d) => {
      d.furioso = true;
      d.b.ultima = "cuernos";
    });
    avanzar(d, 1);
    expect(d.b.accion).toBe("salto");
    expect(d.b.inicio).toBe(48); // 61 × 0.79 = 48.19
    expect(d.b.largo).toBe(48 + 11 + 49);
  });

  it.each([
    { caso: "a long guard is punished with sismo", X: "sismo", ajuste: (d: DueloCnosos) => (d.h.cubre = 40), teclas: T.guardia },
    {
      caso: "a charge at close range is answered with barrido",
      X: "barrido",
      ajuste: (d: DueloCnosos) => Object.assign(d.h, { accion: "tensar", largo: 1, carga: 3 }),
      teclas: T.fuerte,
    },
  ])("$caso, and the draw is still made", ({ X, ajuste, teclas }) => {
    const d = aPuntoDeElegir(8, 1.45, ajuste);
    avanzar(d, 1, teclas);
    expect(d.b.accion).toBe(X);
    expect(d.semilla).toBe(siguiente(8));
  });

  it("the first attack is always the horns", () => {
    const d = aPuntoDeElegir(8, 2, (d) => (d.orden = 0));
    avanzar(d, 1);
    expect(d.b.accion).toBe("cuernos");
  });
});

describe("after an attack", () => {
  function alTerminarBarrido(r: number, furioso: boolean): DueloCnosos {
    return enLucha(21, (d) => {
      Object.assign(d.h, { x: -r / 2, z: 0 });
      Object.assign(d.b, {
        x: r / 2,
        z: 0,
        accion: "barrido",
        inicio: 29,
        activo: 9,
        f: 29 + 9 + 18 - 1,
        largo: 29 + 9 + 18,
        golpe: true,
      });
      d.furioso = furioso;
      d.vigor = furioso ? 200 : 500;
      d.orden = 3;
    });
  }

  it.each([
    { furioso: false, X: "hacha" },
    { furioso: true, X: "vuelta" },
  ])("a sweep near the hero follows up with $X, without a draw", ({ furioso, X }) => {
    const d = alTerminarBarrido(2, furioso);
    avanzar(d, 1);
    expect(d.b.accion).toBe(X);
    expect(d.semilla).toBe(21);
    expect(d.orden).toBe(3);
  });

  it.each([
    { furioso: false, base: 30 },
    { furioso: true, base: 16 },
  ])("otherwise it stalks again for $base + a draw × 18 steps", ({ furioso, base }) => {
    const d = alTerminarBarrido(3, furioso);
    avanzar(d, 1);
    const s1 = siguiente(21);
    const s2 = siguiente(s1);
    expect(d.b.accion).toBe("acecho");
    expect(d.b.rumbo).toBe(s1 / 4294967296 < 0.5 ? 1 : -1);
    expect(d.b.largo).toBe(base + Math.floor((s2 / 4294967296) * 18));
    expect(d.semilla).toBe(s2);
  });
});

describe("the hero's hits", () => {
  function contra(b: Partial<DueloCnosos["b"]>, h: Partial<DueloCnosos["h"]> = {}): DueloCnosos {
    return enLucha(1, (d) => {
      Object.assign(d.h, { x: -0.8, z: 0, ...h });
      Object.assign(d.b, { x: 0.8, z: 0, f: 0, largo: 100000, ...b });
      d.orden = 1;
    });
  }
  const enGuardia = { accion: "hacha", inicio: 100000, activo: 10, golpe: false, tx: 0, tz: 0, ox: 0.8, oz: 0 } as const;

  it.each([
    // A minotaur winding up guards its torso: 15 × 0.45 = 6.75.
    { caso: "a cut on a winding-up minotaur", b: enGuardia, h: {}, tipo: "acierto", n: 7 },
    // The counter ignores that guard.
    { caso: "a counter on a winding-up minotaur", b: enGuardia, h: { replica: 30 }, tipo: "acierto", n: 48 },
    { caso: "a cut on an open minotaur", b: { accion: "abierto" }, h: {}, tipo: "critico", n: 23 },
  ] as const)("$caso deals $n", ({ b, h, tipo, n }) => {
    const d = contra(b, h);
    const sucesos = avanzar(d, 12, (i) => (i === 1 ? T.corte : 0));
    const golpe = sucesos.find((s) => s.tipo === tipo);
    expect(golpe?.n).toBe(n);
    expect(d.vigor).toBe(500 - n);
  });

  it("a plunge from a jump starts at the jump's height and lands 12 steps later", () => {
    const d = contra({ accion: "aturdido" });
    avanzar(d, 1, T.salto);
    avanzar(d, 9);
    avanzar(d, 1, T.corte);
    expect(d.h.accion).toBe("picado");
    expect(d.h.alturaPicado).toBeGreaterThan(0.5);
    expect(d.h.alturaPicado).toBe(d.h.y);
    expect(d.h.aire).toBe(12);
    const sucesos = avanzar(d, 12);
    expect(d.h.aire).toBe(0);
    expect(d.h.y).toBe(0);
    expect(sucesos.find((s) => s.tipo === "critico")?.n).toBe(59); // 39 × 1.5 = 58.5
  });

  it("a strike out of reach or facing away misses", () => {
    for (const h of [{ x: -3.4 }, { a: -Math.PI / 2 }]) {
      const d = contra({ accion: "aturdido" });
      // Turned away after the hero last aimed: at the contact step it does not re-aim.
      avanzar(d, 7, (i) => (i === 1 ? T.corte : 0));
      Object.assign(d.h, h);
      const sucesos = avanzar(d, 1);
      expect(sucesos.map((s) => s.tipo)).toEqual(["fallo"]);
      expect(d.vigor).toBe(500);
    }
  });
});
