#!/usr/bin/env bash
# The rules in C++ beside the TypeScript, in one run on the same workload:
# duel steps per second (goal: C++ at least 3 × the TypeScript) and one
# minotaur round on 30 × 50 with 6 minotaurs and 4 heroes (goal: under 50 µs).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/bench
programa=build/cmake/server/reglas/bench_reglas
[ -x "$programa" ] || cmake --build build/cmake --target bench_reglas -j 4 >/dev/null
npx esbuild bench/reglas.ts --bundle --platform=node --format=esm --packages=external --log-level=warning \
  --outfile=build/bench/reglas.mjs
ts=$(node build/bench/reglas.mjs build/bench/reglas-carga.json)
cpp=$("$programa" build/bench/reglas-carga.json)
node -e '
const ts = JSON.parse(process.argv[1]), cpp = JSON.parse(process.argv[2]);
const f = (n) => Math.round(n).toLocaleString("es-AR");
console.log(`pasos de duelo por segundo: TypeScript ${f(ts.pasosPorSegundo)}, C++ ${f(cpp.pasosPorSegundo)} (${(cpp.pasosPorSegundo / ts.pasosPorSegundo).toFixed(2)} ×; meta ≥ 3 ×)`);
console.log(`ronda en 30 × 50, 6 minotauros y 4 héroes: TypeScript ${ts.ronda.toFixed(1)} µs, C++ ${cpp.ronda.toFixed(1)} µs (meta < 50 µs)`);
' "$ts" "$cpp"
