// The TypeScript half of the rules benchmark (bench/reglas.sh runs both halves
// in one go): duel steps per second and the cost of one minotaur round on
// 30 × 50 with 6 minotaurs and 4 walking heroes. It also writes the exact
// workload to a file, so the C++ half measures the same inputs.
import { writeFileSync } from "node:fs";
import { aleatorio, dimensiones, nuevoPlano } from "../game/maze";
import { Caceria, Cnosos, type Caza, type DueloCnosos, type HeroeCaza } from "../game/rules";

const destino = process.argv[2] ?? "build/bench/reglas-carga.json";
const PASOS = Number(process.env.PASOS ?? 2_000_000);
const RONDAS = Number(process.env.RONDAS ?? 20000);

// Input that looks like a player: keys held for a while, then changed.
function entradas(n: number, semilla: number): Uint16Array {
  const salida = new Uint16Array(n);
  let s = semilla >>> 0;
  let actual = 0;
  for (let i = 0; i < n; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    if (s >>> 24 < 40) actual = (s >>> 8) & 1023;
    salida[i] = actual;
  }
  return salida;
}

function enLucha(semilla: number): DueloCnosos {
  const d = Cnosos.nueva(semilla);
  d.modo = "lucha";
  return d;
}

/** Plays the words from `desde` to `hasta`, starting a new duel (seeded by the index) when one ends. */
function pelear(palabras: Uint16Array, desde: number, hasta: number, d: { duelo: DueloCnosos }): void {
  for (let i = desde; i < hasta; i++) {
    Cnosos.paso(d.duelo, palabras[i]!);
    if (d.duelo.modo !== "lucha") d.duelo = enLucha(i);
  }
}

function mediana(lotes: number[]): number {
  return [...lotes].sort((a, b) => a - b)[Math.floor(lotes.length / 2)]!;
}

const palabras = entradas(PASOS, 7);
const estado = { duelo: enLucha(1) };
pelear(palabras, 0, Math.min(200_000, PASOS), estado); // warm-up
estado.duelo = enLucha(1);
const porLote = Math.floor(PASOS / 5);
const pasosPorSegundo: number[] = [];
for (let lote = 0; lote < 5; lote++) {
  const inicio = performance.now();
  pelear(palabras, lote * porLote, (lote + 1) * porLote, estado);
  pasosPorSegundo.push(porLote / ((performance.now() - inicio) / 1000));
}

// The board, the hunt and the heroes' walk.
const t = dimensiones(30, 50);
const plano = nuevoPlano(t, 8128);
const c0 = Caceria.crear(t, plano, 5, { minotauros: 6, altares: 4, espadas: 8 });
c0.iniciada = true;
const { ids } = Caceria.buscar(t, plano, t.salida);
const vecinos = (p: number) => [p - 1, p + 1, p - t.ancho, p + t.ancho].filter((v) => plano[Math.floor(v / t.ancho)]?.[v % t.ancho] === ".");
const azar = aleatorio(99);
const posiciones = [0, 1, 2, 3].map((id) => ids[Math.floor(((id + 1) * ids.length) / 5)]!);
const paseo: number[] = [];
for (let k = 0; k < RONDAS; k++) {
  for (let id = 0; id < 4; id++) {
    const opciones = vecinos(posiciones[id]!);
    posiciones[id] = opciones[Math.floor(azar() * opciones.length)]!;
    paseo.push(posiciones[id]!);
  }
}
writeFileSync(
  destino,
  JSON.stringify({
    pasos: PASOS,
    tablero: { ancho: t.ancho, alto: t.alto, centro: t.centro, salida: t.salida, altares: t.altares },
    plano,
    caza: c0,
    paseo,
  }),
);

const inicial = c0.bestias.slice();
const c: Caza = JSON.parse(JSON.stringify(c0)) as Caza;
const heroes: HeroeCaza[] = [0, 1, 2, 3].map((id) => ({ id, pos: 0 }));
function rondas(desde: number, hasta: number): void {
  for (let k = desde; k < hasta; k++) {
    for (let id = 0; id < 4; id++) (heroes[id] as { pos: number }).pos = paseo[k * 4 + id]!;
    // A catch is undone so that every measured round is a full one.
    if (c.fase !== "laberinto" || c.bestias.length < 6) Object.assign(c, { fase: "laberinto", bestias: inicial.slice(), armado: 0, rival: null });
    Caceria.ronda(c, t, plano, heroes, 0);
  }
}
rondas(0, Math.min(500, RONDAS));
const porLoteRondas = Math.floor(RONDAS / 5);
const microsegundos: number[] = [];
for (let lote = 0; lote < 5; lote++) {
  const inicio = performance.now();
  rondas(lote * porLoteRondas, (lote + 1) * porLoteRondas);
  microsegundos.push(((performance.now() - inicio) * 1000) / porLoteRondas);
}
console.log(JSON.stringify({ pasosPorSegundo: mediana(pasosPorSegundo), ronda: mediana(microsegundos) }));
