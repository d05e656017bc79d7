#!/usr/bin/env bash
# Desktop tests of the real host executable under a virtual X display with a
# real window manager (so that on-top, maximise and full screen mean
# something). Starts Xvfb and openbox on a free display, runs the tests and
# stops both. Closing line: "escritorio: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
programa=${VARNOTH_PROGRAMA:-build/cmake/varnoth}
for falta in Xvfb openbox xdotool node; do
  if ! command -v "$falta" >/dev/null; then
    echo "escritorio: falta $falta"
    echo "escritorio: 0 passed, 1 failed"
    exit 1
  fi
done
if [ ! -x "$programa" ]; then
  echo "escritorio: falta $programa (make cpp)"
  echo "escritorio: 0 passed, 1 failed"
  exit 1
fi

trabajo=$(mktemp -d /tmp/varnoth-escritorio.XXXXXX)
xvfb=""
wm=""
terminar() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$trabajo"
}
trap terminar EXIT

# Xvfb picks a free display and writes its number to the descriptor.
exec 3>"$trabajo/pantalla"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$trabajo/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$trabajo/pantalla" ] && break
  sleep 0.05
done
if [ ! -s "$trabajo/pantalla" ]; then
  echo "escritorio: Xvfb no arrancó"; cat "$trabajo/xvfb.log"
  echo "escritorio: 0 passed, 1 failed"
  exit 1
fi
export DISPLAY=":$(head -1 "$trabajo/pantalla")"
openbox --sm-disable >"$trabajo/openbox.log" 2>&1 &
wm=$!
# Wait until the window manager owns the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

VARNOTH_PROGRAMA="$programa" VARNOTH_TRABAJO="$trabajo" node tests/escritorio/pruebas.mjs
