// The maze and the rules each keep their own copy of the seeded generator
// (neither folder may import the other); a game seeded on one machine and
// replayed by the room must still draw the same numbers from both.
import { describe, expect, it } from "vitest";
import { aleatorio as delLaberinto } from "../../game/maze/azar";
import { aleatorio as deLasReglas, siguienteEstado } from "../../game/rules/azar";
import { nueva } from "../../game/rules/cnosos/registro";
import { medida, sortear } from "../../game/rules/cnosos/calculo";

const semillas: [string, number][] = [
  ["cero", 0],
  ["uno", 1],
  ["corriente", 20261221],
  ["mayor que 2^31", 3_000_000_000],
  ["el último estado de 32 bits", 4294967295],
  ["que da la vuelta a 2^32", 4294967296 + 7],
  ["negativa", -5],
  ["con decimales", 12.9],
  ["negativa con decimales", -12.9],
  ["enorme", 1e300],
  ["NaN", Number.NaN],
  ["infinita", Number.POSITIVE_INFINITY],
  ["cero negativo", -0],
];

function sacar(azar: () => number, n: number): number[] {
  return Array.from({ length: n }, azar);
}

describe("las dos copias del generador", () => {
  it.each(semillas)("dan los mismos números con la semilla %s", (_, semilla) => {
    const a = sacar(delLaberinto(semilla), 200);
    expect(sacar(deLasReglas(semilla), 200)).toEqual(a);
    for (const x of a) expect(x >= 0 && x < 1).toBe(true);
  });

  it("sigue la sucesión conocida desde la semilla 1", () => {
    // x' = 1664525·x + 1013904223 mod 2^32, computed by hand for the first draws
    expect(sacar(delLaberinto(1), 3).map((x) => x * 4294967296)).toEqual([1015568748, 1586005467, 2165703038]);
  });

  it("el duelo avanza con el mismo paso que guarda en su registro", () => {
    const d = nueva(123456789);
    const azar = delLaberinto(123456789);
    let estado = 123456789;
    for (let i = 0; i < 100; i++) {
      sortear(d);
      estado = siguienteEstado(estado);
      expect(d.semilla).toBe(estado);
      expect(medida[0]).toBe(azar());
    }
  });
});
