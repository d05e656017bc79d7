#!/usr/bin/env bash
# Room server against a minimal Node relay, in the same run and with the same
# load client: relay latency at 1,000 rooms of four, relayed messages per
# second with both servers saturated, and idle connections held by one core.
# Prints figures only; every run is bounded in time.
#
# SALA_BENCH_SEGUNDOS (10): length of each timed run.
# SALA_BENCH_HILOS: the room server's threads (by default what the client and
#   one spare core leave of the machine, as a server given its own machine
#   runs one per core). Node runs one.
# SALA_BENCH_CARGA_HILOS: the load client's threads (by default two fifths of
#   the cores: at 1,000 rooms it needs about 5 cores to keep its own pace).
# SALA_BENCH_CONEXIONES (12000): idle connections for the one-core run.
#
# With enough cores the servers share one set of cores and the client gets
# another (taskset), so the client never takes a server's core; the machine's
# load is printed before and after, since other work on it moves every figure.
set -uo pipefail
cd "$(dirname "$0")/.."
sala=build/cmake/server/varnoth-sala
carga=build/cmake/server/varnoth-sala-carga
[ -x "$sala" ] && [ -x "$carga" ] || { echo "falta compilar: make cpp"; exit 1; }
seg=${SALA_BENCH_SEGUNDOS:-10}
nucleos=$(nproc)
hilosCarga=${SALA_BENCH_CARGA_HILOS:-$(( nucleos * 2 / 5 > 1 ? nucleos * 2 / 5 : 1 ))}
hilos=${SALA_BENCH_HILOS:-$(( nucleos - hilosCarga - 1 > 1 ? nucleos - hilosCarga - 1 : 1 ))}
conexiones=${SALA_BENCH_CONEXIONES:-12000}
datos=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$datos"' EXIT

# The cores that were most idle over one second, most idle first: on a shared
# machine fixed core numbers may be exactly the busy ones.
mas_quietos() {
  local a b
  a=$(grep '^cpu[0-9]' /proc/stat)
  sleep 1
  b=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$a") <(echo "$b") | awk '{n = NF / 2; print $(n + 5) - $5, substr($1, 4)}' | sort -rn | awk '{print $2}'
}
unir() { local IFS=,; echo "$*"; }

if [ "$nucleos" -ge $((hilos + hilosCarga)) ]; then
  mapfile -t orden < <(mas_quietos)
  deServidor=$(unir "${orden[@]:0:hilos}")
  deCliente=$(unir "${orden[@]:hilos:hilosCarga}")
  enServidor=(taskset -c "$deServidor")
  enUnNucleo=(taskset -c "${orden[0]}")
  enCliente=(taskset -c "$deCliente")
  deNucleos=(--nucleos-servidor "$deServidor" --nucleos-cliente "$deCliente")
  reparto="los más libres: servidores en los núcleos $deServidor, cliente en $deCliente"
else
  enServidor=() enUnNucleo=() enCliente=() deNucleos=()
  reparto="sin reparto de núcleos (hay $nucleos)"
fi

esperar_puerto() { # archivo → puerto de la línea "... puerto N"
  for _ in $(seq 100); do
    p=$(grep -o 'puerto [0-9]*' "$1" 2>/dev/null | grep -o '[0-9]*$')
    [ -n "$p" ] && { echo "$p"; return; }
    sleep 0.1
  done
}
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
carga_sistema() { cut -d' ' -f1-3 /proc/loadavg; }

"${enServidor[@]}" "$sala" --puerto 0 --datos "$datos/tls" --hilos "$hilos" --mensajes-por-segundo 100000 \
  --salas 100000 --documento /nada >"$datos/sala" 2>/dev/null &
pids+=($!); sala_pid=$!
ps=$(esperar_puerto "$datos/sala")
"${enServidor[@]}" node bench/sala/relevo.mjs "$datos/tls/certificado.pem" "$datos/tls/clave.pem" >"$datos/relevo" &
pids+=($!); relevo_pid=$!
pr=$(esperar_puerto "$datos/relevo")
[ -n "$ps" ] && [ -n "$pr" ] || { echo "no arrancó un servidor"; exit 1; }
echo "núcleos: $nucleos ($reparto); varnoth-sala con $hilos hilos, node con 1, cliente con $hilosCarga"
echo "carga del sistema al empezar: $(carga_sistema)"

medir() { # archivo nombre puerto pid argumentos...
  local archivo=$1 nombre=$2 puerto=$3 pid=$4; shift 4
  timeout $((${seg%.*} + 150)) "${enCliente[@]}" "$carga" --puerto "$puerto" --cpu-de "$pid" --hilos "$hilosCarga" "${deNucleos[@]}" "$@" \
    >"$datos/$archivo" 2>&1
  local rc=$?
  sed "s/^/  $nombre: /" "$datos/$archivo"
  [ $rc -eq 0 ] || echo "  $nombre: FALLÓ (código $rc)"
}
cifra() { grep "$2" "$datos/$1" | sed -n "s/.*$3 *\([0-9.][0-9.]*\).*/\1/p" | head -1; }

echo "--- piso del cliente: 10 salas x 4 a 20 acciones/s (el servidor casi quieto), ${seg} s"
medir piso varnoth-sala "$ps" "$sala_pid" --salas 10 --ritmo 20 --segundos "$seg"
echo "--- latencia: 100 salas x 4, 20 acciones/s cada una, ${seg} s"
medir lat100 varnoth-sala "$ps" "$sala_pid" --salas 100 --ritmo 20 --segundos "$seg"
echo "--- latencia: 1000 salas x 4, 20 acciones/s cada una, ${seg} s"
medir lat_sala varnoth-sala "$ps" "$sala_pid" --salas 1000 --ritmo 20 --segundos "$seg"
medir lat_node node "$pr" "$relevo_pid" --salas 1000 --ritmo 20 --segundos "$seg"
echo "--- caudal saturado: 200 salas x 4, cada héroe con 32 pasos en vuelo (sin ritmo fijo), ${seg} s"
medir cau_sala varnoth-sala "$ps" "$sala_pid" --salas 200 --ventana 32 --segundos "$seg"
medir cau_node node "$pr" "$relevo_pid" --salas 200 --ventana 32 --segundos "$seg"
kill "$sala_pid" "$relevo_pid" 2>/dev/null

echo "--- conexiones quietas sostenidas 5 s por un servidor nuevo de un hilo en un núcleo"
"${enUnNucleo[@]}" "$sala" --puerto 0 --datos "$datos/tls" --hilos 1 --documento /nada >"$datos/sala1" 2>/dev/null &
pids+=($!); uno_pid=$!
p1=$(esperar_puerto "$datos/sala1")
reposo=$(rss_kib "$uno_pid")
deNucleos=()  # another core now; the share of others is for the relay runs
medir quietas varnoth-sala "$p1" "$uno_pid" --solo-conexiones "$conexiones" --segundos 5
llena=$(rss_kib "$uno_pid")
kill "$uno_pid" 2>/dev/null
echo "carga del sistema al terminar: $(carga_sistema)"

a=$(cifra cau_sala 'estados recibidos' '(')
b=$(cifra cau_node 'estados recibidos' '(')
ca=$(cifra cau_sala 'cpu: servidor' 'servidor')
cb=$(cifra cau_node 'cpu: servidor' 'servidor')
q=$(cifra quietas 'sostenidas' ':')
echo "--- resumen"
echo "  conexiones sostenidas por núcleo: ${q:-?} (memoria $((reposo / 1024)) → $((llena / 1024)) MiB," \
  "$(((llena - reposo) / ${q:-1})) KiB por conexión)"
# a server that fell behind delivers only part of what was sent: its latency
# then counts only what arrived, so the share delivered goes beside it
entregado() { awk -v r="$(cifra "$1" 'estados recibidos' ':')" -v e="$(cifra "$1" 'acciones enviadas' ':')" \
  'BEGIN {if (e > 0) printf "%.0f %%", 100 * r / (3 * e); else print "?"}'; }
echo "  entregado a tiempo a 1000 salas: varnoth-sala $(entregado lat_sala), node $(entregado lat_node)"
echo "  latencia a 1000 salas, mediana: varnoth-sala $(cifra lat_sala latencia mediana) ms, node $(cifra lat_node latencia mediana) ms"
echo "  latencia a 1000 salas, p99: varnoth-sala $(cifra lat_sala latencia p99) ms, node $(cifra lat_node latencia p99) ms"
echo "  latencia a 100 salas: mediana $(cifra lat100 latencia mediana) ms, p99 $(cifra lat100 latencia p99) ms"
echo "  piso del cliente (10 salas): mediana $(cifra piso latencia mediana) ms, p99 $(cifra piso latencia p99) ms"
# how late the client's own pacing timer woke: what the machine's scheduling
# alone adds, with no relay in it; a latency near it is the machine's
for f in piso lat100 lat_sala; do
  echo "  retraso del reloj del cliente ($f): mediana $(cifra $f retraso mediana) ms, p99 $(cifra $f retraso p99) ms;" \
    "cpu del cliente $(cifra $f 'cpu: cliente' cliente) núcleos, del servidor $(cifra $f 'cpu: servidor' servidor)," \
    "de otros procesos en los del servidor $(cifra $f 'del servidor' servidor)"
done
if [ -n "$a" ] && [ -n "$b" ] && [ "$b" != 0 ]; then
  echo "  mensajes retransmitidos/s saturado: varnoth-sala $a, node $b, razón $(awk "BEGIN {printf \"%.2f\", $a/$b}")"
fi
# a client near its own thread count is what bounds the saturated figure
echo "  cpu del cliente en el caudal saturado: $(cifra cau_sala 'cpu: cliente' cliente) núcleos contra varnoth-sala," \
  "$(cifra cau_node 'cpu: cliente' cliente) contra node (de $hilosCarga hilos)"
if [ -n "$ca" ] && [ -n "$cb" ] && awk "BEGIN {exit !($ca > 0 && $cb > 0)}"; then
  echo "  por núcleo de CPU gastado: varnoth-sala $(awk "BEGIN {printf \"%.0f\", $a/$ca}") (en $ca núcleos)," \
    "node $(awk "BEGIN {printf \"%.0f\", $b/$cb}") (en $cb), razón $(awk "BEGIN {printf \"%.2f\", ($a/$ca)/($b/$cb)}")"
fi
