#!/usr/bin/env bash
# Runs every test layer; a failing layer does not stop the others, but the
# whole run fails. Each layer's output is kept, and the lines naming what
# failed are printed again at the end, where a log's tail still shows them.
set -uo pipefail
cd "$(dirname "$0")/.."
registros=build/registros
mkdir -p "$registros"
numero=0
fallos=()
registros_fallidos=()
# The next layer log's path, in `registro`.
siguiente_registro() {
  numero=$((numero + 1))
  registro=$(printf '%s/%02d.log' "$registros" "$numero")
}
capa() {
  local nombre=$1; shift
  local registro
  siguiente_registro
  echo "=== $nombre"
  if ! "$@" 2>&1 | tee "$registro"; then
    fallos+=("$nombre")
    registros_fallidos+=("$nombre|$registro")
  fi
}
# The layers that drive chromium against live pages and a live server run on
# real timers; on a loaded machine one of them can miss a wait it would
# normally meet. Their failed files run once more: the layer passes only if
# they pass then, and the first failure stays in the log and in the summary.
capa_de_chromium() {
  local nombre=$1 proyecto=$2
  local registro
  siguiente_registro
  echo "=== $nombre"
  if npx vitest run --project "$proyecto" 2>&1 | tee "$registro"; then return; fi
  local archivos
  mapfile -t archivos < <(sed -e 's/\x1b\[[0-9;]*m//g' "$registro" | grep -E '^ *FAIL ' | grep -oE 'tests/[^ ]+\.test\.ts' | sort -u)
  registros_fallidos+=("$nombre (primera vuelta)|$registro")
  if [ ${#archivos[@]} -eq 0 ]; then
    fallos+=("$nombre")
    return
  fi
  echo "=== $nombre: otra vuelta de ${archivos[*]}"
  siguiente_registro
  if ! npx vitest run --project "$proyecto" "${archivos[@]}" 2>&1 | tee "$registro"; then
    fallos+=("$nombre")
    registros_fallidos+=("$nombre (otra vuelta)|$registro")
  fi
}
# Failure lines of vitest, ctest, libFuzzer and the desktop tests, without
# colour codes, at most 60 per layer.
resumir_fallo() {
  local nombre=${1%%|*} registro=${1#*|}
  echo "--- $nombre: lo que falló"
  sed -e 's/\x1b\[[0-9;]*m//g' "$registro" |
    grep -E '(FAIL|×|✗|Failed|\*\*\*|AssertionError|Error:|Timeout|timed out|ERROR)' |
    head -n 60
}
capa "formato" bash scripts/formato.sh --comprobar
capa "tipos" npx tsc --noEmit -p tsconfig.json
capa "C++ (ctest)" bash -c 'cd build/cmake && ctest --output-on-failure -j "$(nproc)"'
capa "documento (vitest)" npx vitest run --project unitarias
capa_de_chromium "navegador (chromium)" navegador
capa_de_chromium "salas (servidor + chromium)" sala
capa "fuzz (libFuzzer)" bash scripts/fuzz.sh
if [ -f tests/escritorio/correr.sh ]; then
  capa "escritorio (Xvfb)" bash tests/escritorio/correr.sh
fi
for f in "${registros_fallidos[@]}"; do resumir_fallo "$f"; done
if [ ${#fallos[@]} -gt 0 ]; then
  echo "Fallaron: ${fallos[*]}"
  exit 1
fi
echo "Todas las capas pasaron."
