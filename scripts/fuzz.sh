#!/usr/bin/env bash
# Builds the host's libFuzzer harnesses with clang (AddressSanitizer and
# UBSan) and runs each for a bounded time from its seeds; a crash, a leak or
# a trapped check fails the run and leaves the input in build/fuzz/hallazgos.
# FUZZ_SEGUNDOS sets the time per harness (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${FUZZ_SEGUNDOS:-20}
carpeta=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOTH_PIEZAS=host \
  -DVARNOTH_FUZZ=ON -DVARNOTH_SANEAR=address -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$carpeta" -j "${JOBS:-6}" --target puente_fuzz recursos_fuzz argumentos_fuzz >/dev/null
mkdir -p "$carpeta/hallazgos"
fallos=0
for nombre in puente recursos argumentos; do
  corpus="$carpeta/corpus/$nombre"
  mkdir -p "$corpus"
  if "$carpeta/host/fuzz/${nombre}_fuzz" -max_total_time="$segundos" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$carpeta/hallazgos/$nombre-" "$corpus" "host/fuzz/semillas/$nombre" \
      >"$carpeta/$nombre.log" 2>&1; then
    echo "fuzz $nombre: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$carpeta/$nombre.log" | grep -o '[0-9]*$') entradas en ${segundos} s, sin fallos"
  else
    echo "fuzz $nombre: FALLÓ"
    tail -30 "$carpeta/$nombre.log"
    fallos=1
  fi
done
exit $fallos
