#!/usr/bin/env bash
# Starts the game in its desktop window (built by `make cpp`).
set -euo pipefail
cd "$(dirname "$0")/.."
programa=build/cmake/varnoth
if [ ! -x "$programa" ]; then
  echo "Falta $programa: construilo con 'make cpp' (o usá 'make run')." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla para abrir la ventana de Varnoth: falta DISPLAY (X11) o WAYLAND_DISPLAY (Wayland)." >&2
  echo "En una máquina sin pantalla podés usar un servidor X virtual, por ejemplo: xvfb-run -a make run" >&2
  exit 1
fi
exec "$programa" "$@"
