# Sourced by the desktop tests and the start-up benchmark: starts Xvfb on a
# free display with openbox on it, exports DISPLAY and stops both on exit.
# Sets PANTALLA_TRABAJO to a scratch folder removed on exit.
PANTALLA_TRABAJO=$(mktemp -d /tmp/varnoth-pantalla.XXXXXX)
_pantalla_xvfb=""
_pantalla_wm=""
cerrar_pantalla() {
  [ -n "$_pantalla_wm" ] && kill "$_pantalla_wm" 2>/dev/null
  [ -n "$_pantalla_xvfb" ] && kill "$_pantalla_xvfb" 2>/dev/null
  wait 2>/dev/null
  # The web view's helper processes may still be writing their cache.
  rm -rf "$PANTALLA_TRABAJO" 2>/dev/null || { sleep 1; rm -rf "$PANTALLA_TRABAJO" 2>/dev/null; } || true
}
trap cerrar_pantalla EXIT

# Returns non-zero (with a message) when the display can't be started.
abrir_pantalla() {
  local falta
  for falta in Xvfb openbox xdotool wmctrl xprop xwininfo; do
    command -v "$falta" >/dev/null || { echo "falta $falta" >&2; return 1; }
  done
  # Xvfb picks a free display and writes its number to the descriptor.
  exec 3>"$PANTALLA_TRABAJO/pantalla"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$PANTALLA_TRABAJO/xvfb.log" 2>&1 &
  _pantalla_xvfb=$!
  exec 3>&-
  local _
  for _ in $(seq 100); do
    [ -s "$PANTALLA_TRABAJO/pantalla" ] && break
    sleep 0.05
  done
  if [ ! -s "$PANTALLA_TRABAJO/pantalla" ]; then
    echo "Xvfb no arrancó: $(cat "$PANTALLA_TRABAJO/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$PANTALLA_TRABAJO/pantalla")"
  openbox --sm-disable >"$PANTALLA_TRABAJO/openbox.log" 2>&1 &
  _pantalla_wm=$!
  # Ready once the window manager owns the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox no tomó la pantalla" >&2
  return 1
}
