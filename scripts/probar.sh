#!/usr/bin/env bash
# Runs every test layer; a failing layer does not stop the others, but the
# whole run fails.
set -uo pipefail
cd "$(dirname "$0")/.."
fallos=()
capa() {
  local nombre=$1; shift
  echo "=== $nombre"
  if ! "$@"; then fallos+=("$nombre"); fi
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
  echo "Fallaron: ${fallos[*]}"
  exit 1
fi
echo "Todas las capas pasaron."
