#!/usr/bin/env bash
# Runs a command beside the project's own room server with a test room:
#   con_sala.sh CODIGO -- PROGRAMA [ARGUMENTOS…]
# The document inside the host names its room server at build time
# (VARNOTH_SALA, wss://localhost:8443/sala-2 by default), so the server must
# listen on exactly that port. To keep concurrent runs from fighting over it,
# both run in a network namespace of their own when the system allows one
# (the X display is still reached through its socket file). The command gets
# the server's self-signed certificate in VARNOTH_CERTIFICADO; its exit code
# is this script's. Server output goes to standard error.
set -uo pipefail
yo=$(readlink -f "$0")
raiz=$(dirname "$yo")/../..
[ $# -ge 3 ] && [ "$2" = "--" ] || { echo "uso: con_sala.sh CODIGO -- PROGRAMA [ARGUMENTOS…]" >&2; exit 64; }
codigo=$1
shift 2
servidor=${VARNOTH_SERVIDOR:-$raiz/build/cmake/server/varnoth-sala}
[ -x "$servidor" ] || { echo "con_sala: falta $servidor (make cpp)" >&2; exit 65; }

if [ -z "${_CON_SALA_AISLADA:-}" ]; then
  export _CON_SALA_AISLADA=1
  for forma in "--net" "--net --map-root-user"; do
    # shellcheck disable=SC2086
    if unshare $forma true 2>/dev/null; then
      # shellcheck disable=SC2086
      exec unshare $forma bash "$yo" "$codigo" -- "$@"
    fi
  done
  echo "con_sala: sin espacio de red propio; la sala usa el puerto del sistema" >&2
  _CON_SALA_AISLADA=0
fi
if [ "$_CON_SALA_AISLADA" = 1 ]; then
  ip link set lo up || { echo "con_sala: no se pudo levantar la interfaz local" >&2; exit 66; }
fi

direccion=${VARNOTH_SALA:-wss://localhost:8443/sala-2}
puerto=$(sed -nE 's#^wss://[^/]*:([0-9]+)(/.*)?$#\1#p' <<<"$direccion")
[ -n "$puerto" ] || puerto=443

datos=$(mktemp -d /tmp/varnoth-con-sala.XXXXXX)
servidor_pid=""
programa_pid=""
terminar() {
  [ -n "$programa_pid" ] && kill "$programa_pid" 2>/dev/null
  if [ -n "$servidor_pid" ]; then
    kill "$servidor_pid" 2>/dev/null
    wait "$servidor_pid" 2>/dev/null
  fi
  rm -rf "$datos"
}
trap terminar EXIT
trap 'exit 143' TERM INT

"$servidor" --direccion 127.0.0.1 --puerto "$puerto" --datos "$datos" --sala-de-prueba="$codigo" \
  >"$datos/puerto" 2> >(sed 's/^/sala: /' >&2) &
servidor_pid=$!
for _ in $(seq 200); do
  grep -q '^varnoth-sala escucha en el puerto ' "$datos/puerto" 2>/dev/null && break
  kill -0 "$servidor_pid" 2>/dev/null || { echo "con_sala: el servidor terminó al arrancar" >&2; exit 67; }
  sleep 0.05
done
grep -q '^varnoth-sala escucha en el puerto ' "$datos/puerto" || { echo "con_sala: el servidor no escucha" >&2; exit 67; }

VARNOTH_CERTIFICADO="$datos/certificado.pem" "$@" &
programa_pid=$!
wait "$programa_pid"
codigo_salida=$?
programa_pid=""
exit "$codigo_salida"
