#!/usr/bin/env bash
# Soak: the real server under rooms of four heroes walking at 20 steps a
# second; fails if one hero state is lost or reordered. Short by default;
# AGUANTE_SALAS / AGUANTE_SEGUNDOS widen it (the long run: 1000 and 60).
set -euo pipefail
sala=$1 carga=$2
datos=$(mktemp -d)
"$sala" --puerto 0 --datos "$datos" --documento /nada --salas 100000 >"$datos/salida" 2>"$datos/errores" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$datos"' EXIT
for _ in $(seq 100); do grep -q 'puerto' "$datos/salida" && break; sleep 0.1; done
puerto=$(grep -o 'puerto [0-9]*' "$datos/salida" | grep -o '[0-9]*$')
"$carga" --puerto "$puerto" --salas "${AGUANTE_SALAS:-60}" --ritmo 20 --segundos "${AGUANTE_SEGUNDOS:-4}" --hilos 4
kill -TERM $pid
wait $pid || { codigo=$?; echo "el servidor terminó con $codigo"; cat "$datos/errores"; exit 1; }
