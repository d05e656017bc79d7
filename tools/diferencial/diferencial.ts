// The differential check between the document's rules and the room server's:
//   escribir <archivo>      writes random scenarios with the document's answers (JSON lines
//                           {"entrada", "salida"}), which the C++ replay test reads;
//   comparar <varnoth-reglas>  sends the same scenarios through the replayer and counts
//                           the lines whose answers differ in any field.
// DUELOS, CACERIAS, DANADAS, DESENLACES and SEMILLA (environment) change the amounts and the seed.
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { cacerias, danadas, desenlaces, duelos, type Cuenta } from "./escenarios";
import { responder } from "./responder";

const SEMILLA = Number(process.env.SEMILLA ?? 20261221);
const DUELOS = Number(process.env.DUELOS ?? 120);
const CACERIAS = Number(process.env.CACERIAS ?? 300);
const DANADAS = Number(process.env.DANADAS ?? 60);
const DESENLACES = Number(process.env.DESENLACES ?? 60);

function escenarios(cuenta: Cuenta): unknown[] {
  return [
    ...duelos(SEMILLA, DUELOS, cuenta),
    ...cacerias(SEMILLA + 1, CACERIAS, cuenta),
    ...danadas(SEMILLA + 2, DANADAS, cuenta),
    ...desenlaces(SEMILLA + 3, DESENLACES, cuenta),
  ];
}

/** The first difference between two JSON values, or "" (numbers by value, keys in any order). */
export function diferencia(a: unknown, b: unknown, ruta = ""): string {
  if (typeof a === "number" && typeof b === "number") return a === b || (a !== a && b !== b) ? "" : `${ruta}: ${a} ≠ ${b}`;
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${ruta}: ${JSON.stringify(a)} ≠ ${JSON.stringify(b)}`;
  if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) return `${ruta}: ${a.length} elementos ≠ ${b.length}`;
    for (let k = 0; k < a.length; k++) {
      const d = diferencia(a[k], b[k], `${ruta}[${k}]`);
      if (d) return d;
    }
    return "";
  }
  if (typeof a === "object" && a !== null) {
    const x = a as Record<string, unknown>;
    const y = b as Record<string, unknown>;
    for (const k of new Set([...Object.keys(x), ...Object.keys(y)])) {
      if (!(k in x) || !(k in y)) return `${ruta}.${k}: falta de un lado`;
      const d = diferencia(x[k], y[k], `${ruta}.${k}`);
      if (d) return d;
    }
    return "";
  }
  return a === b ? "" : `${ruta}: ${JSON.stringify(a)} ≠ ${JSON.stringify(b)}`;
}

function resumen(cuenta: Cuenta, lineas: number, segundos: number): string {
  return `${lineas} líneas: ${cuenta.duelos} duelos (${cuenta.pasosDuelo} pasos de duelo en total), ${cuenta.cacerias} cacerías con ${cuenta.rondas} rondas, ${cuenta.danados} registros dañados; ${segundos.toFixed(1)} s`;
}

const [orden, destino] = process.argv.slice(2);
const cuenta: Cuenta = { duelos: 0, pasosDuelo: 0, cacerias: 0, rondas: 0, danados: 0 };
const inicio = performance.now();
const entradas = escenarios(cuenta);
if (orden === "escribir" && destino) {
  const texto = entradas.map((entrada) => JSON.stringify({ entrada, salida: responder(entrada) })).join("\n") + "\n";
  writeFileSync(destino, texto);
  console.log(`Escenarios escritos en ${destino}: ${resumen(cuenta, entradas.length, (performance.now() - inicio) / 1000)}`);
} else if (orden === "comparar" && destino) {
  const proceso = spawnSync(destino, [], { input: entradas.map((e) => JSON.stringify(e)).join("\n") + "\n", maxBuffer: 1 << 30 });
  if (proceso.status !== 0) {
    console.error(`${destino} terminó con ${proceso.status}: ${proceso.stderr}`);
    process.exit(2);
  }
  const salidas = proceso.stdout.toString().trimEnd().split("\n");
  let distintas = 0;
  entradas.forEach((entrada, k) => {
    const d = salidas[k] === undefined ? "sin respuesta" : diferencia(responder(entrada), JSON.parse(salidas[k]!));
    if (d && distintas++ < 5) console.log(`línea ${k + 1}: ${d}`);
  });
  console.log(`${resumen(cuenta, entradas.length, (performance.now() - inicio) / 1000)}; respuestas distintas: ${distintas}`);
  process.exit(distintas === 0 ? 0 : 1);
} else {
  console.error("uso: diferencial escribir <archivo> | comparar <varnoth-reglas>");
  process.exit(2);
}
