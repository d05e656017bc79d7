// Recorded fights: the full record at regular steps of a few fixed input
// sequences. Any change to the rules shows up here, and another implementation
// of the duel can replay the same files.
//
// To rewrite the files after a deliberate change of the rules:
//   VARNOTH_TRAZAS=escribir npx vitest run --project unitarias game/rules/cnosos/pruebas/trazas.test.ts
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { Cnosos, type DueloCnosos, type ModoDuelo } from "../../cnosos";
import { canonico, enLucha, jugador } from "./apoyo";

const CARPETA = fileURLToPath(new URL("../../trazas/", import.meta.url));
/** One full record every CADA steps, and at the last step. */
const CADA = 8;

interface Guion {
  nombre: string;
  descripcion: string;
  inicio: () => DueloCnosos;
  teclas: (i: number) => number;
  pasos: number;
  /** How the recorded fight stands at its last step. */
  final: ModoDuelo;
}

const { corte, fuerte, guardia, rodar, salto, rayo, izq, der, arriba, abajo } = Cnosos.teclas;
const MOVER = izq | der | arriba | abajo;

const GUIONES: Guion[] = [
  {
    nombre: "acecho",
    descripcion: "nueva(1): the first stalk and charge, then a mixed player",
    inicio: () => enLucha(1),
    teclas: ((jugar) => (i: number) => (i <= 60 ? 0 : jugar(i)))(jugador(1)),
    pasos: 400,
    final: "lucha",
  },
  {
    nombre: "victoria",
    descripcion: "nueva(7) with vigor 120 and a full thunder gauge, an aggressive player, to the end",
    inicio: () =>
      enLucha(7, (d) => {
        d.vigor = 120;
        d.furia = 100;
      }),
    teclas: ((jugar) => (i: number) => (i === 2 ? rayo : jugar(i)))(jugador(70, corte | fuerte | rodar | salto | der | abajo)),
    pasos: 700,
    final: "victoria",
  },
  {
    nombre: "derrota",
    descripcion: "nueva(3) with vida 25, a player who mostly guards, to the end",
    inicio: () => enLucha(3, (d) => (d.vida = 25)),
    teclas: (
      (jugar) => (i: number) =>
        jugar(i) | (i % 90 < 60 ? guardia : 0)
    )(jugador(33, MOVER)),
    pasos: 900,
    final: "derrota",
  },
  {
    nombre: "furia",
    descripcion: "nueva(11) with vigor 262: the fury and the second phase",
    inicio: () => enLucha(11, (d) => (d.vigor = 262)),
    teclas: jugador(110, 0x3ff),
    pasos: 450,
    final: "lucha",
  },
];

interface Linea {
  paso: number;
  teclas: number;
  duelo?: DueloCnosos;
}

function grabar(g: Guion): string {
  const d = g.inicio();
  const lineas: string[] = [JSON.stringify({ nombre: g.nombre, descripcion: g.descripcion, cada: CADA, duelo: d })];
  for (let i = 1; i <= g.pasos; i++) {
    const teclas = g.teclas(i);
    Cnosos.paso(d, teclas);
    const ultimo = i === g.pasos || d.modo !== "lucha";
    const linea: Linea = { paso: i, teclas };
    if (i % CADA === 0 || ultimo) linea.duelo = d;
    lineas.push(JSON.stringify(linea));
    if (ultimo) break;
  }
  return lineas.join("\n") + "\n";
}

function leer(nombre: string): { duelo: DueloCnosos; lineas: Linea[] } {
  const [cabeza, ...resto] = readFileSync(`${CARPETA}${nombre}.jsonl`, "utf8").trimEnd().split("\n");
  return {
    duelo: (JSON.parse(cabeza) as { duelo: DueloCnosos }).duelo,
    lineas: resto.map((l) => JSON.parse(l) as Linea),
  };
}

describe("recorded fights", () => {
  if (process.env.VARNOTH_TRAZAS === "escribir") {
    it.each(GUIONES)("writes $nombre", (g) => {
      writeFileSync(`${CARPETA}${g.nombre}.jsonl`, grabar(g));
    });
    return;
  }

  it.each(GUIONES)("$nombre replays to the recorded records", (g) => {
    const { duelo, lineas } = leer(g.nombre);
    expect(canonico(duelo)).toBe(canonico(g.inicio()));
    const d = duelo;
    let comparados = 0;
    for (const l of lineas) {
      Cnosos.paso(d, l.teclas);
      if (l.duelo) {
        expect(canonico(d), `${g.nombre}, step ${l.paso}`).toBe(canonico(l.duelo));
        comparados++;
      }
    }
    expect(comparados).toBeGreaterThan(lineas.length / CADA - 1);
    expect(d.modo).toBe(g.final);
  });
});
