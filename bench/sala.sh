#!/usr/bin/env bash
# Room server against a minimal Node relay, in the same run and with the same
# load client: relay latency at 1,000 rooms of four, relayed messages per
# second at full speed, and idle connections held. Prints figures only.
# SALA_BENCH_SEGUNDOS (default 10) sets the length of each timed run.
set -uo pipefail
cd "$(dirname "$0")/.."
sala=build/cmake/server/varnoth-sala
carga=build/cmake/server/varnoth-sala-carga
[ -x "$sala" ] && [ -x "$carga" ] || { echo "falta compilar: make cpp"; exit 1; }
seg=${SALA_BENCH_SEGUNDOS:-10}
datos=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$datos"' EXIT

esperar_puerto() { # archivo → puerto de la línea "... puerto N"
  for _ in $(seq 100); do
    p=$(grep -o 'puerto [0-9]*' "$1" 2>/dev/null | grep -o '[0-9]*$')
    [ -n "$p" ] && { echo "$p"; return; }
    sleep 0.1
  done
}
rss() { awk '/VmRSS/ {print $2/1024 " MiB"}' "/proc/$1/status"; }

"$sala" --puerto 0 --datos "$datos/tls" --mensajes-por-segundo 100000 --salas 100000 >"$datos/sala" 2>/dev/null &
pids+=($!); sala_pid=$!
ps=$(esperar_puerto "$datos/sala")
node bench/sala/relevo.mjs "$datos/tls/certificado.pem" "$datos/tls/clave.pem" >"$datos/relevo" &
pids+=($!); relevo_pid=$!
pr=$(esperar_puerto "$datos/relevo")
echo "núcleos: $(nproc), carga del sistema: $(cut -d' ' -f1-3 /proc/loadavg)"

medir() { # nombre puerto argumentos...
  local nombre=$1 puerto=$2; shift 2
  "$carga" --puerto "$puerto" "$@" >"$datos/r" 2>&1
  local rc=$?
  sed "s/^/  $nombre: /" "$datos/r"
  [ $rc -eq 0 ] || echo "  $nombre: FALLÓ (código $rc)"
}
cifra() { grep "$2" "$datos/$1" | sed -n "s/.*$3 *\([0-9.][0-9.]*\).*/\1/p" | head -1; }

echo "--- latencia: 1000 salas x 4, 20 acciones/s cada una, ${seg} s"
medir varnoth-sala "$ps" --salas 1000 --ritmo 20 --segundos "$seg" --hilos 6; cp "$datos/r" "$datos/lat_sala"
medir node "$pr" --salas 1000 --ritmo 20 --segundos "$seg" --hilos 6; cp "$datos/r" "$datos/lat_node"
echo "--- caudal: 200 salas x 4 a 250 acciones/s cada una, ${seg} s"
medir varnoth-sala "$ps" --salas 200 --ritmo 250 --segundos "$seg" --hilos 6; cp "$datos/r" "$datos/cau_sala"
medir node "$pr" --salas 200 --ritmo 250 --segundos "$seg" --hilos 6; cp "$datos/r" "$datos/cau_node"
echo "--- conexiones quietas sostenidas 5 s (un servidor nuevo, de un hilo)"
"$sala" --puerto 0 --datos "$datos/tls" --hilos 1 >"$datos/sala1" 2>/dev/null &
pids+=($!); uno_pid=$!
p1=$(esperar_puerto "$datos/sala1")
echo "  varnoth-sala: memoria en reposo: $(rss "$uno_pid")"
medir varnoth-sala "$p1" --solo-conexiones 9000 --segundos 5 --hilos 4
echo "  varnoth-sala: memoria con ellas abiertas: $(rss "$uno_pid")"

a=$(cifra cau_sala 'estados recibidos' '(')
b=$(cifra cau_node 'estados recibidos' '(')
echo "--- resumen"
echo "  p99 a 1000 salas: varnoth-sala $(cifra lat_sala latencia p99) ms, node $(cifra lat_node latencia p99) ms"
echo "  mediana a 1000 salas: varnoth-sala $(cifra lat_sala latencia mediana) ms, node $(cifra lat_node latencia mediana) ms"
if [ -n "$a" ] && [ -n "$b" ] && [ "$b" != 0 ]; then
  echo "  mensajes retransmitidos/s: varnoth-sala $a, node $b, razón $(awk "BEGIN {printf \"%.2f\", $a/$b}")"
fi
