// Cost of building plans and points on the classic board and on the largest one.
import { crearPuntos, crearTrazado, dimensiones, nuevoPlano, Partida } from "../game/maze/index";

function mediana(valores: number[]): number {
  const orden = [...valores].sort((a, b) => a - b);
  return orden[Math.floor(orden.length / 2)];
}

/** Median microseconds per call over `rondas` timed batches of `lote` calls. */
function medir(nombre: string, lote: number, llamar: (k: number) => unknown, rondas = 41): void {
  for (let k = 0; k < lote * 3; k++) llamar(k); // warm up
  const tiempos: number[] = [];
  let n = 0;
  for (let r = 0; r < rondas; r++) {
    const inicio = performance.now();
    for (let k = 0; k < lote; k++) llamar(++n);
    tiempos.push(((performance.now() - inicio) * 1000) / lote);
  }
  const mejor = Math.min(...tiempos);
  console.log(`${nombre.padEnd(38)} mediana ${mediana(tiempos).toFixed(1).padStart(8)} µs  mejor ${mejor.toFixed(1).padStart(8)} µs`);
}

const clasico = dimensiones(9, 15);
const grande = dimensiones(30, 50);
const planoClasico = crearTrazado(12345);
const planoGrande = nuevoPlano(grande, 12345);

medir("crearTrazado (9 × 15)", 200, (k) => crearTrazado(k));
medir("nuevoPlano (9 × 15)", 200, (k) => nuevoPlano(clasico, k));
medir("nuevoPlano (30 × 50)", 20, (k) => nuevoPlano(grande, k));
medir("crearPuntos (9 × 15)", 100, () => crearPuntos(planoClasico, clasico));
medir("crearPuntos (30 × 50)", 10, () => crearPuntos(planoGrande, grande));
medir("nuevoPlano + crearPuntos (30 × 50)", 10, (k) => crearPuntos(nuevoPlano(grande, k), grande));
medir("new Partida (9 × 15, semilla)", 50, (k) => new Partida({ semilla: k }));
medir("new Partida (30 × 50, semilla)", 10, (k) => new Partida({ filas: 30, columnas: 50, semilla: k }));
