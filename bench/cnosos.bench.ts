// Steps per second of the duel simulation over long random fights.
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

function pelear(palabras: Uint16Array): { pasos: number; peleas: number; ms: number } {
  let d: DueloCnosos = Cnosos.nueva(1);
  d.modo = "lucha";
  let peleas = 1;
  const inicio = performance.now();
  for (let i = 0; i < palabras.length; i++) {
    Cnosos.paso(d, palabras[i]);
    if (d.modo !== "lucha") {
      d = Cnosos.nueva(i);
      d.modo = "lucha";
      peleas++;
    }
  }
  return { pasos: palabras.length, peleas, ms: performance.now() - inicio };
}

const palabras = entradas(PASOS, 2024);
pelear(palabras.subarray(0, 200_000)); // warm-up
let mejor = 0;
for (let r = 0; r < RONDAS; r++) {
  const { pasos, peleas, ms } = pelear(palabras);
  const porSegundo = (pasos / ms) * 1000;
  mejor = Math.max(mejor, porSegundo);
  console.log(
    `cnosos: ${pasos} pasos en ${ms.toFixed(0)} ms (${peleas} peleas): ${(porSegundo / 1e6).toFixed(2)} millones de pasos por segundo`,
  );
}
console.log(`cnosos: mejor ronda ${(mejor / 1e6).toFixed(2)} millones de pasos por segundo (meta: 2)`);
