#!/usr/bin/env bash
# Installs what this machine lacks to build, run and test Varnoth.
# Idempotent: only missing Debian packages are installed, and npm ci runs
# only when node_modules is older than the lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

paquetes=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev libsqlite3-dev
  libboost-dev libssl-dev
  libcairo2-dev libwebp-dev webp
  nodejs npm
  chromium
  xvfb openbox xdotool wmctrl x11-utils iproute2
  clang libclang-rt-14-dev clang-format
  fonts-dejavu-core
  pngquant
)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # nodejs/npm may come from outside Debian's packages (already on PATH)
    case "$p" in
      nodejs) command -v node >/dev/null && continue ;;
      npm) command -v npm >/dev/null && continue ;;
    esac
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${faltan[*]}"
  sudo_=""
  if [ "$(id -u)" -ne 0 ]; then sudo_="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_ apt-get update -qq
  $sudo_ apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
