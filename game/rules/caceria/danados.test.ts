// Records from storage or the wire may be anything: no operation may throw on
// them, and once repaired for a plan no operation may put a minotaur, a shield
// or the retreat point anywhere that is not a point of that plan.
import { describe, expect, it } from "vitest";
import { aleatorio, dimensiones, nuevoPlano } from "../../maze";
import { Caceria, crearCaceria } from "../caceria";
import type { Caza } from "./tipos";

const t = dimensiones(7, 9);
const plano = nuevoPlano(t, 3);
const puntos = Caceria.buscar(t, plano, t.salida).ids;
const esPunto = (id: unknown) => puntos.includes(id as number);

type Azar = () => number;
const uno = <T>(azar: Azar, lista: readonly T[]): T => lista[Math.floor(azar() * lista.length)]!;
const basura = [undefined, null, -1, 0.5, 1e9, Number.NaN, "3", "", true, {}, [], [3]];

function valorAlAzar(azar: Azar): unknown {
  return azar() < 0.5 ? uno(azar, puntos) : uno(azar, basura);
}

function listaAlAzar(azar: Azar): unknown {
  if (azar() < 0.15) return uno(azar, basura);
  return Array.from({ length: Math.floor(azar() * 7) }, () => valorAlAzar(azar));
}

const campos: Record<string, (azar: Azar) => unknown> = {
  espadas: listaAlAzar,
  bestias: listaAlAzar,
  armado: (a) => uno(a, [0, 1, 3, ...basura]),
  bloqueos: (a) => uno(a, [0, 2, ...basura]),
  fase: (a) => uno(a, ["laberinto", "duelo", "victoria", "salvado", "fin", "ganada", "otra", ...basura]),
  iniciada: (a) => uno(a, [true, false, ...basura]),
  cerca: (a) => uno(a, [true, false, ...basura]),
  resta: (a) => uno(a, [0, 330, -20, ...basura]),
  rival: (a) => uno(a, [0, 1, ...basura]),
  duelo: (a) =>
    uno(a, [
      { cn: 1, modo: "victoria" },
      { cn: 1, modo: "derrota" },
      { cn: 1, modo: "lucha" },
      { vida: 1, vigor: 0, turno: 2, modo: "caida", duracion: 0, esquivo: false },
      { modo: "carga" },
      ...basura,
    ]),
  ganada: (a) => uno(a, [true, false, ...basura]),
  enfrentado: (a) => uno(a, [0, 1, 5, ...basura]),
  retirada: valorAlAzar,
  numero: (a) => uno(a, [0, 3, ...basura]),
  reservas: (a) => uno(a, [{ 0: 1 }, [2, 0], { 0: "x" }, ...basura]),
};

function registroAlAzar(azar: Azar): Caza {
  const c: Record<string, unknown> = {};
  for (const [clave, valor] of Object.entries(campos)) if (azar() < 0.85) c[clave] = valor(azar);
  return c as unknown as Caza;
}

const heroeAlAzar = (azar: Azar) => ({ id: uno(azar, [0, 1, 2]), pos: valorAlAzar(azar) as number, pelea: azar() < 0.5 });

const operaciones: [string, (c: Caza, azar: Azar) => unknown][] = [
  ["contacto", (c, a) => Caceria.contacto(c, heroeAlAzar(a), uno(a, puntos))],
  ["ronda", (c, a) => Caceria.ronda(c, t, plano, [heroeAlAzar(a), heroeAlAzar(a)], uno(a, [0, 5, -1, undefined]))],
  ["resolverDuelo", (c) => Caceria.resolverDuelo(c)],
  ["continuar", (c) => Caceria.continuar(c)],
  ["ganar", (c) => Caceria.ganar(c)],
  ["reanudar", (c, a) => Caceria.reanudar(c, uno(a, puntos))],
  ["escudos", (c, a) => Caceria.escudos(c, uno(a, [0, 1, 7]))],
  ["descontar", (c, a) => Caceria.descontar(c, uno(a, [0, 1, 7]))],
  ["actuar", (c, a) => crearCaceria(true).actuar(c, uno(a, ["empezar", "esquivar", "atacar"] as const))],
  ["avanzar", (c) => crearCaceria(true).avanzar(c)],
  ["contacto por turnos", (c, a) => crearCaceria(true).contacto(c, heroeAlAzar(a), uno(a, puntos))],
];

function idsValidos(c: Caza): void {
  for (const id of [...c.bestias, ...c.espadas]) expect(esPunto(id)).toBe(true);
  if ("retirada" in c) expect(esPunto(c.retirada)).toBe(true);
}

describe("damaged hunt records", () => {
  it("never make an operation throw", () => {
    const azar = aleatorio(11);
    for (let k = 0; k < 2000; k++) {
      const c = registroAlAzar(azar);
      for (const [, operar] of operaciones) expect(() => operar(c, azar)).not.toThrow();
      expect(() => Caceria.contacto(c, heroeAlAzar(azar), valorAlAzar(azar) as number)).not.toThrow();
      expect(() => Caceria.buscar(t, plano, valorAlAzar(azar) as number, uno(azar, [[], [3], new Set(puntos)]))).not.toThrow();
    }
  });

  it("once repaired for the plan, keep every id on a point through any sequence of operations", () => {
    const azar = aleatorio(12);
    for (let k = 0; k < 1000; k++) {
      const c = registroAlAzar(azar);
      Caceria.reanudar(c, uno(azar, puntos), t, plano);
      idsValidos(c);
      for (let n = 0; n < 12; n++) {
        const [nombre, operar] = uno(azar, operaciones);
        operar(c, azar);
        expect(() => idsValidos(c), nombre).not.toThrow();
      }
    }
  });

  it("are put right by a round, which works on the plan it is given", () => {
    const azar = aleatorio(13);
    for (let k = 0; k < 1500; k++) {
      const c = registroAlAzar(azar);
      c.fase = "laberinto";
      c.iniciada = true;
      Caceria.ronda(c, t, plano, [{ id: 0, pos: uno(azar, puntos) }]);
      if (Array.isArray(c.bestias)) for (const id of c.bestias) expect(esPunto(id)).toBe(true);
    }
  });
});
