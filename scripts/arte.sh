#!/usr/bin/env bash
# Paints the three landscapes, the icon and the first-person textures again into assets/ with the art
# tool (built by `make cpp`; built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
construccion=${VARNOTH_CMAKE:-build/cmake}
pintor="$construccion/tools/pintor/pintor"
if [ ! -x "$pintor" ]; then
  cmake -S . -B "$construccion" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$construccion" --target pintor -j "$(nproc)"
fi
"$pintor" assets
# The first-person textures come from their own tool.
texturas="$construccion/tools/pintor/pintor_texturas"
[ -x "$texturas" ] || cmake --build "$construccion" --target pintor_texturas -j "$(nproc)"
"$texturas" assets
