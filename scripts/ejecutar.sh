#!/usr/bin/env bash
# Starts the game: the desktop window when it is built, else the document
# served on a loopback address.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -x build/cmake/varnoth ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No hay pantalla: falta DISPLAY (X11) o WAYLAND_DISPLAY (Wayland) para abrir la ventana de Varnoth." >&2
    exit 1
  fi
  exec build/cmake/varnoth "$@"
fi
exec node tools/documento/servir.mjs
