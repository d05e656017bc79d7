#!/usr/bin/env bash
# Runs a room server for friends: builds the game page pointed at this server
# and serves it with the rooms. Usage: scripts/sala.sh [HOST] [more options]
# HOST is the name or address the friends use (default localhost); the port
# comes from VARNOTH_SALA_PUERTO (8443). Extra options go to varnoth-sala.
set -euo pipefail
cd "$(dirname "$0")/.."
host=${1:-localhost}
[ $# -gt 0 ] && shift
puerto=${VARNOTH_SALA_PUERTO:-8443}
[ -x build/cmake/server/varnoth-sala ] || make cpp
pagina="https://$host:$puerto/"
[ "$puerto" = 443 ] && pagina="https://$host/"
VARNOTH_SALA="wss://$host:$puerto/sala-2" VARNOTH_PAGINA="$pagina" VARNOTH_SALIDA=build/sala/documento \
  node tools/documento/construir.mjs
direccion=127.0.0.1
[ "$host" != localhost ] && [ "$host" != 127.0.0.1 ] && direccion=0.0.0.0
echo "Sala lista: abrí $pagina (la primera vez el navegador pide aceptar el certificado propio)"
exec build/cmake/server/varnoth-sala --direccion "${VARNOTH_SALA_DIRECCION:-$direccion}" --puerto "$puerto" \
  --datos "${VARNOTH_SALA_DATOS:-build/sala/datos}" --documento build/sala/documento/index.html \
  --origenes "${VARNOTH_SALA_ORIGENES:-varnoth://localhost,${pagina%/}}" "$@"
