import { describe, expect, it } from "vitest";
import { aleatorio, clasico, dimensiones, mapa, nuevoPlano } from "../../maze";
import { Caceria } from "../caceria";
import { rejillaDe } from "../caceria/rejilla";
import type { PlanoCaza, TableroCaza } from "../caceria/tipos";
import { campo, estadoPara, lejania, LEJOS } from "./estado";

const grande = dimensiones(30, 50);
const tableros: [string, TableroCaza, PlanoCaza][] = [
  ["classic", clasico, mapa],
  ["30 × 50", grande, nuevoPlano(grande, 12)],
];

describe("distance fields searched on demand", () => {
  it.each(tableros)("give the breadth-first distances in any order of asking on the %s board", (_, t, plano) => {
    const e = estadoPara({}, rejillaDe(t, plano));
    const { ids } = Caceria.buscar(t, plano, t.salida);
    const azar = aleatorio(3);
    // More sources than the cache holds, so evicted fields are reused for new ones.
    for (let k = 0; k < 25; k++) {
      const origen = ids[Math.floor(azar() * ids.length)]!;
      const esperado = Caceria.buscar(t, plano, origen).d;
      const c = campo(e, origen, 10);
      const orden = ids
        .slice()
        .sort(() => azar() - 0.5)
        .slice(0, 400);
      for (const p of orden) expect(lejania(e, c, p)).toBe(esperado[p]);
      expect(lejania(e, c, 0)).toBe(LEJOS);
      expect(lejania(e, c, -3)).toBe(LEJOS);
    }
    expect(e.distancias.size).toBe(10);
  });
});
