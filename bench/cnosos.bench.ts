// Steps per second of the duel simulation over long random fights, and the
// heap it allocates per step (the goal is none beyond the events it emits).
import { GCProfiler, getHeapStatistics } from "node:v8";
import { Cnosos, type DueloCnosos } from "../game/rules/index";

const PASOS = Number(process.env.PASOS ?? 6_000_000);
const RONDAS = Number(process.env.RONDAS ?? 5);

// Input that looks like a player: keys held for a while, then changed.
function entradas(n: number, semilla: number): Uint16Array {
  const salida = new Uint16Array(n);
  let s = semilla >>> 0;
  let actual = 0;
  for (let i = 0; i < n; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    if ((s >>> 24) < 40) actual = (s >>> 8) & 1023;
    salida[i] = actual;
  }
  return salida;
}

function enLucha(semilla: number): DueloCnosos {
  const d = Cnosos.nueva(semilla);
  d.modo = "lucha";
  return d;
}

/** Steps palabras[desde, hasta) and returns the duel, replaced when a fight ends. */
function pelearTramo(d: DueloCnosos, palabras: Uint16Array, desde: number, hasta: number): DueloCnosos {
  for (let i = desde; i < hasta; i++) {
    Cnosos.paso(d, palabras[i]);
    if (d.modo !== "lucha") d = enLucha(i);
  }
  return d;
}

function pelear(palabras: Uint16Array): number {
  const inicio = performance.now();
  pelearTramo(enLucha(1), palabras, 0, palabras.length);
  return performance.now() - inicio;
}

/**
 * Bytes allocated per step: what the heap grew by over the run, plus what every
 * collection during it freed (read by V8's own collection profiler), and the
 * number of minor collections.
 */
function medirMemoria(palabras: Uint16Array): { porPaso: number; limpiezas: number } {
  const perfil = new GCProfiler();
  const d = enLucha(1);
  perfil.start();
  const antes = getHeapStatistics().used_heap_size;
  pelearTramo(d, palabras, 0, palabras.length);
  const despues = getHeapStatistics().used_heap_size;
  const { statistics } = perfil.stop();
  let bytes = despues - antes;
  let limpiezas = 0;
  for (const g of statistics) {
    bytes += g.beforeGC.heapStatistics.usedHeapSize - g.afterGC.heapStatistics.usedHeapSize;
    if (g.gcType === "Scavenge") limpiezas++;
  }
  return { porPaso: bytes / palabras.length, limpiezas };
}

const palabras = entradas(PASOS, 2024);
pelear(palabras.subarray(0, 200_000)); // warm-up
let mejor = 0;
for (let r = 0; r < RONDAS; r++) {
  const ms = pelear(palabras);
  const porSegundo = (PASOS / ms) * 1000;
  mejor = Math.max(mejor, porSegundo);
  console.log(
    `cnosos: ${PASOS} pasos en ${ms.toFixed(0)} ms: ${(porSegundo / 1e6).toFixed(2)} millones de pasos por segundo`,
  );
}
console.log(`cnosos: mejor ronda ${(mejor / 1e6).toFixed(2)} millones de pasos por segundo (meta: 2)`);
const memoria = medirMemoria(palabras);
console.log(
  `cnosos: ${memoria.porPaso.toFixed(1)} bytes reservados por paso, ${memoria.limpiezas} limpiezas menores en ${PASOS} pasos`,
);
