import { describe, expect, it } from "vitest";
import { Cnosos, type DueloCnosos } from "../../cnosos";
import { enLucha, generador, jugador } from "./apoyo";

/** Every number in the record must be finite; returns the first bad path. */
function valorMalo(v: unknown, ruta = "d"): string | null {
  if (typeof v === "number") return Number.isFinite(v) ? null : ruta;
  if (v === null || typeof v !== "object") return null;
  for (const [k, x] of Object.entries(v)) {
    const malo = valorMalo(x, `${ruta}.${k}`);
    if (malo) return malo;
  }
  return null;
}

const NUMERICOS_DUELO = [
  "t",
  "semilla",
  "vida",
  "vigor",
  "energia",
  "furia",
  "combo",
  "racha",
  "mejor",
  "romper",
  "orden",
  "espera",
  "parar",
  "lento",
  "fin",
  "sec",
];
const NUMERICOS_HEROE = [
  "x",
  "z",
  "y",
  "a",
  "paso",
  "vel",
  "f",
  "largo",
  "aire",
  "cadena",
  "hilo",
  "cubre",
  "parada",
  "replica",
  "inv",
  "carga",
  "cola",
  "margen",
  "recarga",
  "prev",
  "direccion",
  "alturaPicado",
  "enfriar",
];
const NUMERICOS_MINOTAURO = ["x", "z", "a", "paso", "vel", "f", "largo", "rumbo", "daño", "inicio", "activo", "tx", "tz", "ox", "oz"];

const BASURA: readonly unknown[] = [
  NaN,
  Infinity,
  -Infinity,
  1e300,
  -1e300,
  1e308,
  null,
  undefined,
  true,
  "",
  "abc",
  "7",
  {},
  [],
  [3],
  -1,
  0.5,
  2 ** 40,
  "constructor",
  "__proto__",
  "tajo",
  "cuernos",
  "trueno",
  "picado",
  "paso",
  "salto",
];

/** Plants 1–4 pieces of junk in a JSON copy of d. */
function danar(d: DueloCnosos, azar: () => number): DueloCnosos {
  const copia = JSON.parse(JSON.stringify(d)) as Record<string, unknown> & { h: Record<string, unknown>; b: Record<string, unknown> };
  const veces = 1 + (azar() % 4);
  for (let i = 0; i < veces; i++) {
    const junk = BASURA[azar() % BASURA.length];
    const donde = azar() % 10;
    if (donde < 3) copia[NUMERICOS_DUELO[azar() % NUMERICOS_DUELO.length]] = junk;
    else if (donde < 5) copia.h[NUMERICOS_HEROE[azar() % NUMERICOS_HEROE.length]] = junk;
    else if (donde < 7) copia.b[NUMERICOS_MINOTAURO[azar() % NUMERICOS_MINOTAURO.length]] = junk;
    else if (donde === 7) (azar() % 2 ? copia.h : copia.b).accion = junk;
    else if (donde === 8) copia[["h", "b", "eventos"][azar() % 3]] = junk;
    else delete (azar() % 2 ? copia.h : copia.b)[NUMERICOS_HEROE[azar() % 8]];
  }
  return copia as unknown as DueloCnosos;
}

describe("bad input", () => {
  it("any 16-bit word, and words that are not 16-bit at all, never break a fight", () => {
    const azar = generador(3);
    const raras = [NaN, -1, 2 ** 40 + 3, 1.5, Infinity, 0xffff];
    for (let pelea = 0; pelea < 8; pelea++) {
      const d = enLucha(pelea + 1);
      for (let i = 0; i < 5000 && d.modo === "lucha"; i++) {
        const palabra = i % 97 === 0 ? raras[i % raras.length] : azar() >>> 16;
        Cnosos.paso(d, palabra);
        if (i % 50 === 0) expect(valorMalo(d)).toBeNull();
        if (d.eventos.length > 9) expect.fail(`${d.eventos.length} events kept`);
      }
      expect(valorMalo(d)).toBeNull();
      // The kept events are the newest, in order.
      const ids = d.eventos.map((e) => e.id);
      expect(ids).toEqual(ids.map((_, i) => d.sec - ids.length + 1 + i));
    }
  });

  it("damaged records never throw and never produce NaN", () => {
    const azar = generador(17);
    // Sound records at several moments of a fight to damage.
    const muestras: DueloCnosos[] = [];
    const d = enLucha(9);
    const jugar = jugador(9);
    for (let i = 0; i < 3000 && d.modo === "lucha"; i++) {
      Cnosos.paso(d, jugar(i));
      if (i % 60 === 0) muestras.push(JSON.parse(JSON.stringify(d)) as DueloCnosos);
    }
    for (let caso = 0; caso < 600; caso++) {
      const roto = danar(muestras[caso % muestras.length], azar);
      const entrada = jugador(caso, 0xffff);
      // A throw fails the test by itself.
      for (let i = 0; i < 120; i++) Cnosos.paso(roto, entrada(i));
      const malo = valorMalo(roto);
      expect(malo, JSON.stringify(roto)).toBeNull();
    }
  });

  it("a fighter sent as a list becomes a fresh one that survives being saved", () => {
    for (const quien of ["h", "b"] as const) {
      const d = enLucha(4) as unknown as Record<string, unknown>;
      d[quien] = [];
      const roto = d as unknown as DueloCnosos;
      for (let i = 0; i < 30; i++) Cnosos.paso(roto, 2);
      const guardado = JSON.parse(JSON.stringify(roto)) as DueloCnosos;
      expect(Array.isArray(guardado[quien])).toBe(false);
      expect(guardado[quien]).toEqual(roto[quien]);
      expect(typeof guardado[quien].x).toBe("number");
    }
  });

  it("non-records are ignored", () => {
    for (const cosa of [null, undefined, 3, "lucha", [], {}]) {
      expect(() => Cnosos.paso(cosa as unknown as DueloCnosos, 16)).not.toThrow();
    }
  });
});
