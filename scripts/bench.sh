#!/usr/bin/env bash
# Runs every benchmark under bench/ and prints its figures. TypeScript
# benchmarks are bundled with esbuild and run in Node (a benchmark that
# measures the page starts chromium itself).
set -uo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/bench
# the room and page addresses the document is built with (one source for both)
direccion() { node --input-type=module -e "import * as d from './tools/documento/direcciones.mjs'; process.stdout.write(JSON.stringify(d.direccionesDelDocumento().$1))"; }
sala=$(direccion sala)
pagina=$(direccion pagina)
for b in bench/*.bench.ts; do
  [ -e "$b" ] || continue
  echo "=== $b"
  salida="build/bench/$(basename "$b" .ts).mjs"
  npx esbuild "$b" --bundle --platform=node --format=esm --packages=external --log-level=warning --loader:.glsl=text \
    --define:VARNOTH_SALA="$sala" --define:VARNOTH_PAGINA="$pagina" \
    --banner:js="import { createRequire } from 'module'; const require = createRequire(import.meta.url);" \
    --outfile="$salida" && node "$salida"
done
for b in bench/*.sh; do
  [ -e "$b" ] || continue
  echo "=== $b"
  bash "$b"
done
