#!/usr/bin/env bash
# A desktop game standing still under Xvfb: the CPU the host and its web view
# processes use together over 10 s without input (after the countdown), in %
# of one core, and their resident memory. VARNOTH_VECES runs (default 2).
# VARNOTH_QUIETO_GUION names an extra script for the page (for comparisons).
set -uo pipefail
cd "$(dirname "$0")/.."
programa=${VARNOTH_PROGRAMA:-build/cmake/varnoth}
[ -x "$programa" ] || { echo "quieto: falta $programa (make cpp)"; exit 1; }
source tests/escritorio/pantalla.sh
abrir_pantalla || { echo "quieto: no se pudo abrir la pantalla virtual"; exit 1; }
VARNOTH_PROGRAMA="$programa" VARNOTH_TRABAJO="$PANTALLA_TRABAJO" node --input-type=module - <<'JS'
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { cpus, loadavg } from "node:os";
import { join } from "node:path";

const trabajo = process.env.VARNOTH_TRABAJO;
const guion = join(trabajo, "listo.js");
const extra = process.env.VARNOTH_QUIETO_GUION ? readFileSync(process.env.VARNOTH_QUIETO_GUION, "utf8") : "";
// Reports once listo = "si"; 6 s later counts the display frames the page
// runs for 10 s, so the CPU can be read per frame on a busy machine too.
writeFileSync(guion, `${extra};(() => {
  const juego = () => document.getElementById("juego");
  let cuadros = 0;
  const pedir = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => pedir((t) => { cuadros++; f(t); });
  const decir = (m) => window.webkit.messageHandlers.prueba.postMessage(m);
  const avisar = () => {
    decir("listo");
    setTimeout(() => { const desde = cuadros; setTimeout(() => decir("cuadros " + (cuadros - desde)), 10000); }, 6000);
  };
  if (juego() && juego().dataset.listo === "si") return avisar();
  const o = new MutationObserver(() => { if (juego() && juego().dataset.listo === "si") { o.disconnect(); avisar(); } });
  o.observe(document.documentElement, { subtree: true, attributes: true, attributeFilter: ["data-listo"] });
})();`);

const tic = 100; // USER_HZ on Linux
function procesos() {
  const todos = new Map();
  for (const n of readdirSync("/proc")) {
    if (!/^\d+$/.test(n)) continue;
    try {
      const stat = readFileSync(`/proc/${n}/stat`, "utf8");
      const resto = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const nombre = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      todos.set(Number(n), { nombre, padre: Number(resto[1]), cpu: Number(resto[11]) + Number(resto[12]) });
    } catch {}
  }
  return todos;
}
function familia(raiz) {
  const todos = procesos();
  const dentro = new Set([raiz]);
  for (let cambio = true; cambio; ) {
    cambio = false;
    for (const [pid, p] of todos) if (!dentro.has(pid) && dentro.has(p.padre)) { dentro.add(pid); cambio = true; }
  }
  return [...dentro].filter((pid) => todos.has(pid)).map((pid) => ({ pid, ...todos.get(pid) }));
}
function residente(pid) {
  try {
    const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
    return m ? Number(m[1]) / 1024 : 0;
  } catch { return 0; }
}
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

async function corrida() {
  const perfil = mkdtempSync(join(trabajo, "perfil-"));
  const env = { ...process.env, VARNOTH_PRUEBA_GUION: guion, XDG_DATA_HOME: join(perfil, "d"), XDG_CACHE_HOME: join(trabajo, "cache") };
  const p = spawn(process.env.VARNOTH_PROGRAMA, [], { env, stdio: ["ignore", "pipe", "ignore"] });
  let texto = "";
  p.stdout.on("data", (t) => (texto += t));
  const linea = (inicio) => texto.split("\n").find((l) => l.startsWith(inicio));
  const hasta = async (inicio, ms) => {
    for (const fin = Date.now() + ms; !linea(inicio); await espera(50)) {
      if (Date.now() > fin) { p.kill("SIGKILL"); throw new Error(`sin «${inicio}» en ${ms} ms`); }
    }
    return linea(inicio);
  };
  await hasta("prueba: listo", 30000);
  // the countdown of the new game (4 s) and the start ring end first
  await espera(6000);
  const antes = familia(p.pid);
  const t0 = process.hrtime.bigint();
  await espera(10000);
  const despues = familia(p.pid);
  const s = Number(process.hrtime.bigint() - t0) / 1e9;
  const usado = (pid) => {
    const a = antes.find((x) => x.pid === pid);
    const b = despues.find((x) => x.pid === pid);
    return a && b ? (b.cpu - a.cpu) / tic : 0;
  };
  const cuadros = Number((await hasta("prueba: cuadros", 5000)).split(" ")[2]);
  const filas = despues.map((x) => ({ nombre: x.nombre, cpu: (100 * usado(x.pid)) / s, mb: residente(x.pid) }));
  p.kill("SIGTERM");
  await new Promise((r) => p.on("exit", r));
  // an extra script's own figures ("prueba: nota …"), the last of each kind
  const notas = new Map();
  for (const l of texto.split("\n")) if (l.startsWith("prueba: nota ")) notas.set(l.split(" ")[2], l.slice(13));
  for (const n of notas.values()) console.log(`  ${n}`);
  return { filas, cuadros, s };
}

console.log(`carga del equipo: ${loadavg()[0].toFixed(1)} en ${cpus().length} núcleos`);
const veces = Number(process.env.VARNOTH_VECES || 2);
for (let i = 0; i < veces; i++) {
  const { filas, cuadros, s } = await corrida();
  const total = filas.reduce((a, f) => a + f.cpu, 0);
  const porCuadro = cuadros > 0 ? (10 * total * s) / cuadros : 0;
  const detalle = filas.filter((f) => f.cpu > 0.5 || f.mb > 20).map((f) => `${f.nombre} ${f.cpu.toFixed(1)} % ${f.mb.toFixed(0)} MB`).join(", ");
  console.log(`quieto 10 s, corrida ${i + 1}: ${total.toFixed(1)} % de un núcleo en total (meta: menos de 25 %), ${cuadros} fotogramas de pantalla, ${porCuadro.toFixed(1)} ms de CPU por fotograma · ${detalle}`);
}
JS
