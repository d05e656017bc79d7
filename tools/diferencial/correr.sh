#!/usr/bin/env bash
# Bundles the differential check with the project's esbuild and runs it:
#   tools/diferencial/correr.sh escribir <archivo> | comparar <varnoth-reglas>
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
salida="$raiz/build/diferencial/diferencial.mjs"
mkdir -p "$(dirname "$salida")"
"$raiz/node_modules/.bin/esbuild" "$raiz/tools/diferencial/diferencial.ts" --bundle --platform=node --format=esm \
  --log-level=warning --outfile="$salida"
exec node "$salida" "$@"
