#!/usr/bin/env bash
# Runs every benchmark under bench/ and prints its figures. TypeScript
# benchmarks are bundled with esbuild and run in Node (a benchmark that
# measures the page starts chromium itself).
set -uo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/bench
for b in bench/*.bench.ts; do
  [ -e "$b" ] || continue
  echo "=== $b"
  salida="build/bench/$(basename "$b" .ts).mjs"
  npx esbuild "$b" --bundle --platform=node --format=esm --packages=external --log-level=warning \
    --define:VARNOTH_SALA='"wss://localhost:8443/sala-2"' --define:VARNOTH_PAGINA='"https://localhost:8443/"' \
    --banner:js="import { createRequire } from 'module'; const require = createRequire(import.meta.url);" \
    --outfile="$salida" && node "$salida"
done
for b in bench/*.sh; do
  [ -e "$b" ] || continue
  echo "=== $b"
  bash "$b"
done
