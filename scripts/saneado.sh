#!/usr/bin/env bash
# The host's C++ tests and the desktop tests on a sanitised build of the
# host: `scripts/saneado.sh address` (AddressSanitizer with UBSan) or
# `scripts/saneado.sh thread` (ThreadSanitizer). Only our code is
# instrumented; reports inside the system's GTK/WebKit libraries are
# suppressed (tests/escritorio/saneado/), never ours.
set -euo pipefail
cd "$(dirname "$0")/.."
tipo=${1:?address o thread}
case "$tipo" in address) carpeta=build/asan ;; thread) carpeta=build/tsan ;; *) echo "address o thread" >&2; exit 64 ;; esac
cmake -S . -B "$carpeta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOTH_SANEAR="$tipo" -DVARNOTH_PIEZAS=host >/dev/null
cmake --build "$carpeta" -j "${JOBS:-6}" --target varnoth prueba_host
supresiones=$PWD/tests/escritorio/saneado
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=86"
export LSAN_OPTIONS="suppressions=$supresiones/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Races are what this run is for; lock misuse reports come from the
# system libraries taking locks TSan does not see.
export TSAN_OPTIONS="suppressions=$supresiones/tsan.supp:halt_on_error=0:exitcode=86:report_signal_unsafe=0:report_mutex_bugs=0:detect_deadlocks=0"
fallo=0
(cd "$carpeta" && ctest --output-on-failure -j "${JOBS:-6}" -R 'Puente|Obrero|Arranque|Comandos|Resguardo|Argumentos|Recursos') || fallo=1
# The watchdog test only waits 70 s; the rest runs under the sanitiser.
VARNOTH_FACTOR_ESPERA=${VARNOTH_FACTOR_ESPERA:-3} VARNOTH_PROGRAMA="$carpeta/varnoth" VARNOTH_SIN_LARGAS=1 bash tests/escritorio/correr.sh || fallo=1
exit $fallo
