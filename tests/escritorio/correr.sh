#!/usr/bin/env bash
# Desktop tests of the real host executable under a virtual X display with a
# real window manager (so that on-top, maximise and full screen mean
# something). Starts Xvfb and openbox on a free display, runs the tests and
# stops both. Closing line: "escritorio: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
programa=${VARNOTH_PROGRAMA:-build/cmake/varnoth}
fallar() {
  echo "escritorio: $1"
  echo "escritorio: 0 passed, 1 failed"
  exit 1
}
[ -x "$programa" ] || fallar "falta $programa (make cpp)"
command -v node >/dev/null || fallar "falta node"
source tests/escritorio/pantalla.sh
abrir_pantalla || fallar "no se pudo abrir la pantalla virtual"
VARNOTH_PROGRAMA="$programa" VARNOTH_TRABAJO="$PANTALLA_TRABAJO" node tests/escritorio/pruebas.mjs
