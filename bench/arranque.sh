#!/usr/bin/env bash
# Start-up of the desktop host under Xvfb against its floor, a bare web view
# with a one-canvas page (pagina_sola), run alternately in one run: time from
# process start until the game marks itself ready (listo = "si") or the bare
# page has drawn its second frame, fresh profile each run. The cache folder
# is shared between runs, as on a player's machine: the first run fills it
# and is reported apart as the cold one. A third program in the same rounds,
# the bare view given the game's document with its script swapped for a
# reporter (bench/documento-sin-guion.mjs), shows what the document's own
# form costs before any game code runs. Then the same document (and that
# floor) in headless chromium, and the page's start-up marks from both
# engines side by side.
set -uo pipefail
cd "$(dirname "$0")/.."
programa=${VARNOTH_PROGRAMA:-build/cmake/varnoth}
sola=${VARNOTH_PAGINA_SOLA:-build/cmake/host/pagina_sola}
comprimido=$(dirname "$programa")/host/generado/documento.br
documento=$(dirname "$programa")/host/generado/documento.html
[ -x "$programa" ] || { echo "arranque: falta $programa (make cpp)"; exit 1; }
[ -x "$sola" ] || { echo "arranque: falta $sola (make cpp)"; exit 1; }
[ -f "$documento" ] || { echo "arranque: falta $documento (make cpp)"; exit 1; }
source tests/escritorio/pantalla.sh
abrir_pantalla || { echo "arranque: no se pudo abrir la pantalla virtual"; exit 1; }
sinGuion="$PANTALLA_TRABAJO/documento-sin-guion.html"
node --input-type=module -e "import { readFileSync, writeFileSync } from 'node:fs';
  import { documentoSinGuion } from './bench/documento-sin-guion.mjs';
  writeFileSync(process.argv[2], documentoSinGuion(readFileSync(process.argv[1], 'utf8')));" "$documento" "$sinGuion" || { echo "arranque: no se pudo preparar el documento sin guion"; exit 1; }
if [ -f "$comprimido" ]; then
  echo "documento: $(stat -c %s "$comprimido") bytes comprimido (Brotli), $(stat -c %s "$documento") bytes decodificado"
fi
# chromium's half, bundled as scripts/bench.sh bundles the benches
direccion() { node --input-type=module -e "import * as d from './tools/documento/direcciones.mjs'; process.stdout.write(JSON.stringify(d.direccionesDelDocumento().$1))"; }
mkdir -p build/bench
npx esbuild bench/arranque-navegador.ts --bundle --platform=node --format=esm --packages=external --log-level=warning \
  --define:VARNOTH_SALA="$(direccion sala)" --define:VARNOTH_PAGINA="$(direccion pagina)" \
  --banner:js="import { createRequire } from 'module'; const require = createRequire(import.meta.url);" \
  --outfile=build/bench/arranque-navegador.mjs || { echo "arranque: no se pudo empaquetar la parte de chromium"; exit 1; }

VARNOTH_PROGRAMA="$programa" VARNOTH_SOLA="$sola" VARNOTH_SIN_GUION="$sinGuion" VARNOTH_TRABAJO="$PANTALLA_TRABAJO" node --input-type=module - <<'JS'
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { cpus, loadavg } from "node:os";
import { join } from "node:path";

const trabajo = process.env.VARNOTH_TRABAJO;
const guion = join(process.cwd(), "bench", "arranque-pagina.js");

// One start: `programa` with a fresh profile and the shared cache, until its
// ready line; the host then also hands over its marks (up to 5 s more).
function corrida(programa, anfitrion, argumentos = []) {
  const perfil = mkdtempSync(join(trabajo, "perfil-"));
  const env = { ...process.env, VARNOTH_PRUEBA_GUION: guion, XDG_DATA_HOME: join(perfil, "d"), XDG_CACHE_HOME: join(trabajo, "cache") };
  const inicio = process.hrtime.bigint();
  const p = spawn(programa, argumentos, { env, stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((listo, fallo) => {
    const r = { ms: null, pagina: null, marcas: null, etapas: null };
    let texto = "";
    let espera = null;
    const terminar = () => {
      clearTimeout(limite);
      clearTimeout(espera);
      p.kill("SIGTERM");
    };
    const limite = setTimeout(() => {
      p.kill("SIGKILL");
      fallo(new Error(`${programa}: sin listo en 30 s`));
    }, 30000);
    p.on("exit", () => (r.ms === null ? fallo(new Error(`${programa} terminó sin listo`)) : listo(r)));
    p.stdout.on("data", (t) => {
      texto += t;
      const lineas = texto.split("\n");
      texto = lineas.pop();
      for (const linea of lineas) {
        if (!anfitrion && linea.startsWith("pagina: listo")) {
          r.ms = Number(process.hrtime.bigint() - inicio) / 1e6;
          r.pagina = Number(linea.split(" ")[2]);
          terminar();
        }
        if (!anfitrion || !linea.startsWith("prueba: ")) continue;
        const o = JSON.parse(linea.slice(8));
        if (o.pagina !== undefined) {
          r.ms = Number(process.hrtime.bigint() - inicio) / 1e6;
          r.pagina = o.pagina;
          espera = setTimeout(terminar, 5000);
        }
        if (o.marcas) {
          Object.assign(r, o);
          terminar();
        }
      }
    });
  });
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const rango = (v) => `${Math.min(...v).toFixed(0)}–${Math.max(...v).toFixed(0)}`;
// The figures scale with how busy the machine is: show it beside them.
const carga = () => `carga del equipo: ${loadavg()[0].toFixed(1)} en ${cpus().length} núcleos`;
console.log(carga());
const veces = Number(process.env.VARNOTH_VECES || 5);
const fria = await corrida(process.env.VARNOTH_PROGRAMA, true);
console.log(`juego en frío (caché vacía): ${fria.ms.toFixed(0)} ms hasta listo (la página: ${fria.pagina.toFixed(0)} ms desde la navegación; objetivo: menos de 1500 ms)`);
const solas = [];
const juegos = [];
const pisos = [];
const desdeNav = (r) => `la página: ${r.pagina.toFixed(0)}`;
for (let i = 0; i < veces; i++) {
  const s = await corrida(process.env.VARNOTH_SOLA, false);
  const d = await corrida(process.env.VARNOTH_SOLA, false, [process.env.VARNOTH_SIN_GUION]);
  const j = await corrida(process.env.VARNOTH_PROGRAMA, true);
  solas.push(s);
  pisos.push(d);
  juegos.push(j);
  console.log(
    `ronda ${i + 1}: página sola ${s.ms.toFixed(0)} ms (${desdeNav(s)}), documento sin guion ${d.ms.toFixed(0)} ms (${desdeNav(d)}), juego ${j.ms.toFixed(0)} ms (${desdeNav(j)})`,
  );
}
const ms = (v) => v.map((r) => r.ms);
const enPagina = (v) => mediana(v.map((r) => r.pagina)).toFixed(0);
const sola = mediana(ms(solas));
const piso = mediana(ms(pisos));
const juego = mediana(ms(juegos));
console.log(`página sola: mediana ${sola.toFixed(0)} ms (${rango(ms(solas))}), la página ${enPagina(solas)} ms desde la navegación`);
console.log(`documento sin guion: mediana ${piso.toFixed(0)} ms (${rango(ms(pisos))}), la página ${enPagina(pisos)} ms desde la navegación`);
console.log(`juego hasta listo: mediana ${juego.toFixed(0)} ms (${rango(ms(juegos))}), la página ${enPagina(juegos)} ms desde la navegación`);
console.log(`razón juego / página sola: ${(juego / sola).toFixed(2)} (objetivo: a lo sumo 1.25)`);
// what the document's form alone already costs against the bare page, and what the game's code adds on top
console.log(`razón documento sin guion / página sola: ${(piso / sola).toFixed(2)}; juego / documento sin guion: ${(juego / piso).toFixed(2)}`);

const nav = JSON.parse(execFileSync("node", ["build/bench/arranque-navegador.mjs"], { encoding: "utf8" }).trim().split("\n").at(-1));
console.log(`chromium, navegación hasta listo: mediana ${nav.mediana.toFixed(0)} ms de ${nav.tiempos.length} (${rango(nav.tiempos)}; objetivo: menos de 300 ms)`);
console.log(`chromium, el documento sin guion: mediana ${nav.piso.mediana.toFixed(0)} ms de ${nav.piso.tiempos.length} (${rango(nav.piso.tiempos)})`);

// The marks of the host's median run beside chromium's: a stage's start
// since navigation and, for a measured one, how long it took.
const medio = juegos.find((r) => r.ms === juego);
const celda = (m) => (!m ? "—" : m.duracion ? `${m.duracion.toFixed(1)} ms @ ${m.inicio.toFixed(0)}` : `@ ${m.inicio.toFixed(0)}`);
const filas = [];
const vistas = new Set();
const porNombre = (lista) => new Map((lista ?? []).map((m) => [m.nombre, m]));
const webkit = porNombre(medio.marcas);
const chromium = porNombre(nav.marcas);
const etapa = (e, k) => (e && e[k] !== undefined ? { inicio: e[k], duracion: 0 } : null);
for (const [nombre, k] of [["respuesta recibida", "respuesta"], ["documento interactivo", "interactivo"], ["DOMContentLoaded hecho", "cargado"]]) {
  filas.push([nombre, celda(etapa(medio.etapas, k)), celda(etapa(nav.etapas, k))]);
}
const todas = [...(medio.marcas ?? []), ...(nav.marcas ?? [])].sort((a, b) => a.inicio - b.inicio);
for (const m of todas) {
  if (vistas.has(m.nombre)) continue;
  vistas.add(m.nombre);
  filas.push([m.nombre, celda(webkit.get(m.nombre)), celda(chromium.get(m.nombre))]);
}
const ancho = [0, 1, 2].map((i) => Math.max(...filas.map((f) => f[i].length), ["etapa", "WebKitGTK", "chromium"][i].length));
const linea = (f) => f.map((c, i) => c.padEnd(ancho[i])).join("  ");
console.log("marcas de arranque (ms desde la navegación):");
console.log("  " + linea(["etapa", "WebKitGTK", "chromium"]));
for (const f of filas) console.log("  " + linea(f));
console.log(carga());
JS
