#!/usr/bin/env bash
# Builds the document and takes the map screenshots of tools/capturas/fondos.ts.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/capturas
npx esbuild tools/capturas/fondos.ts --bundle --platform=node --format=esm --packages=external --log-level=warning \
  --banner:js="import { createRequire } from 'module'; const require = createRequire(import.meta.url);" \
  --outfile=build/capturas/fondos.mjs
node build/capturas/fondos.mjs "$@"
