#!/usr/bin/env bash
# Start-up of the desktop host under Xvfb: the embedded document's stored and
# decoded sizes, and the time from process start until the document marks
# itself ready (listo = "si"), over a few runs with a fresh profile each.
# The cache folder is shared between runs, as on a player's machine: the
# first run fills Mesa's shader cache and is reported apart as the cold one.
set -uo pipefail
cd "$(dirname "$0")/.."
programa=${VARNOTH_PROGRAMA:-build/cmake/varnoth}
comprimido=$(dirname "$programa")/host/generado/documento.br
documento=$(dirname "$programa")/host/generado/documento.html
[ -x "$programa" ] || { echo "arranque: falta $programa (make cpp)"; exit 1; }
source tests/escritorio/pantalla.sh
abrir_pantalla || { echo "arranque: no se pudo abrir la pantalla virtual"; exit 1; }
if [ -f "$comprimido" ]; then
  echo "documento: $(stat -c %s "$comprimido") bytes comprimido (Brotli), $(stat -c %s "$documento") bytes decodificado"
fi
VARNOTH_PROGRAMA="$programa" VARNOTH_TRABAJO="$PANTALLA_TRABAJO" node --input-type=module - <<'JS'
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const trabajo = process.env.VARNOTH_TRABAJO;
const guion = join(trabajo, "listo.js");
// Reports once `listo` = "si", with the page's own clock since navigation.
writeFileSync(guion, `(() => {
  const juego = () => document.getElementById("juego");
  const avisar = () => window.webkit.messageHandlers.prueba.postMessage(JSON.stringify({ pagina: performance.now() }));
  if (juego() && juego().dataset.listo === "si") return avisar();
  const o = new MutationObserver(() => { if (juego() && juego().dataset.listo === "si") { o.disconnect(); avisar(); } });
  o.observe(document.documentElement, { subtree: true, attributes: true, attributeFilter: ["data-listo"] });
})();`);

function corrida() {
  const perfil = mkdtempSync(join(trabajo, "perfil-"));
  const env = { ...process.env, VARNOTH_PRUEBA_GUION: guion, XDG_DATA_HOME: join(perfil, "d"), XDG_CACHE_HOME: join(trabajo, "cache") };
  const inicio = process.hrtime.bigint();
  const p = spawn(process.env.VARNOTH_PROGRAMA, [], { env, stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((listo, fallo) => {
    const limite = setTimeout(() => { p.kill("SIGKILL"); fallo(new Error("sin listo en 30 s")); }, 30000);
    let texto = "";
    p.stdout.on("data", (t) => {
      texto += t;
      const linea = texto.split("\n").find((l) => l.startsWith("prueba: "));
      if (!linea) return;
      const ms = Number(process.hrtime.bigint() - inicio) / 1e6;
      clearTimeout(limite);
      p.kill("SIGTERM");
      p.on("exit", () => listo({ ms, pagina: JSON.parse(linea.slice(8)).pagina }));
    });
  });
}

// The figures scale with how busy the machine is: show it beside them.
const { cpus, loadavg } = await import("node:os");
console.log(`carga del equipo: ${loadavg()[0].toFixed(1)} en ${cpus().length} núcleos`);
const veces = Number(process.env.VARNOTH_VECES || 5);
const tiempos = [];
const fria = await corrida();
console.log(`corrida en frío (caché vacía): ${fria.ms.toFixed(0)} ms hasta listo (la página: ${fria.pagina.toFixed(0)} ms desde la navegación)`);
for (let i = 0; i < veces; i++) {
  const r = await corrida();
  tiempos.push(r.ms);
  console.log(`corrida ${i + 1}: ${r.ms.toFixed(0)} ms hasta listo (la página: ${r.pagina.toFixed(0)} ms desde la navegación)`);
}
tiempos.sort((a, b) => a - b);
console.log(`arranque hasta listo: mediana ${tiempos[Math.floor(tiempos.length / 2)].toFixed(0)} ms, mínimo ${tiempos[0].toFixed(0)} ms, máximo ${tiempos.at(-1).toFixed(0)} ms (objetivo: menos de 1000 ms)`);
JS
