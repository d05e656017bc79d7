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
capa() {
  local nombre=$1; shift
  numero=$((numero + 1))
  local registro
  registro=$(printf '%s/%02d.log' "$registros" "$numero")
  echo "=== $nombre"
  if ! "$@" 2>&1 | tee "$registro"; then
    fallos+=("$nombre")
    registros_fallidos+=("$nombre|$registro")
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
capa "navegador (chromium)" npx vitest run --project navegador
capa "salas (servidor + chromium)" npx vitest run --project sala
capa "fuzz (libFuzzer)" bash scripts/fuzz.sh
if [ -f tests/escritorio/correr.sh ]; then
  capa "escritorio (Xvfb)" bash tests/escritorio/correr.sh
fi
if [ ${#fallos[@]} -gt 0 ]; then
  for f in "${registros_fallidos[@]}"; do resumir_fallo "$f"; done
  echo "Fallaron: ${fallos[*]}"
  exit 1
fi
echo "Todas las capas pasaron."
