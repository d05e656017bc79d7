// Steps per second of the duel simulation over long random fights, and the
// heap it allocates per step: nothing beyond the event entries it emits.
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

/** Plays every word, starting a new duel when one ends; returns the events emitted. */
function pelear(palabras: Uint16Array): number {
  let d = enLucha(1);
  let eventos = 0;
  for (let i = 0; i < palabras.length; i++) {
    Cnosos.paso(d, palabras[i]);
    if (d.modo !== "lucha") {
      eventos += d.sec;
      d = enLucha(i);
    }
  }
  return eventos + d.sec;
}

/**
 * Bytes allocated per step: what the heap grew by over a run plus what every
 * collection during it freed, as V8's own collection profiler reports it. The
 * figure includes the event entries and the new duel started after each fight.
 */
function medirMemoria(palabras: Uint16Array): { porPaso: number; limpiezas: number; eventos: number } {
  const perfil = new GCProfiler();
  perfil.start();
  const antes = getHeapStatistics().used_heap_size;
  const eventos = pelear(palabras);
  const despues = getHeapStatistics().used_heap_size;
  const { statistics } = perfil.stop();
  let bytes = despues - antes;
  let limpiezas = 0;
  for (const g of statistics) {
    bytes += g.beforeGC.heapStatistics.usedHeapSize - g.afterGC.heapStatistics.usedHeapSize;
    if (g.gcType === "Scavenge") limpiezas++;
  }
  return { porPaso: bytes / palabras.length, limpiezas, eventos };
}

const palabras = entradas(PASOS, 2024);
pelear(palabras.subarray(0, 200_000)); // warm-up
let mejor = 0;
for (let r = 0; r < RONDAS; r++) {
  const inicio = performance.now();
  pelear(palabras);
  const ms = performance.now() - inicio;
  const porSegundo = (PASOS / ms) * 1000;
  mejor = Math.max(mejor, porSegundo);
  console.log(`cnosos: ${PASOS} pasos en ${ms.toFixed(0)} ms: ${(porSegundo / 1e6).toFixed(2)} millones de pasos por segundo`);
}
console.log(`cnosos: mejor ronda ${(mejor / 1e6).toFixed(2)} millones de pasos por segundo (meta: 2)`);
const memoria = medirMemoria(palabras);
console.log(
  `cnosos: ${memoria.porPaso.toFixed(1)} bytes reservados por paso (con ${(memoria.eventos / PASOS).toFixed(3)} eventos por paso), ` +
    `${memoria.limpiezas} limpiezas menores en ${PASOS} pasos`,
);
