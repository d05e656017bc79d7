#!/usr/bin/env bash
# The bridge's guards and the profile guard at start-up (C++, Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/cmake --target puente_bench -j "${JOBS:-6}" >/dev/null
build/cmake/host/puente_bench
