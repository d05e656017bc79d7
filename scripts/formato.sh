#!/usr/bin/env bash
# Formats the sources: Prettier for TypeScript, JavaScript, JSON, CSS and
# HTML, clang-format for the C++. Without an argument it rewrites the files;
# with --comprobar it only checks, lists the files that differ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

modo=escribir
case "${1:-}" in
  "") ;;
  --comprobar) modo=comprobar ;;
  *) echo "uso: scripts/formato.sh [--comprobar]" >&2; exit 2 ;;
esac

# Tracked and new files alike; what .prettierignore names is left alone.
listar() {
  local f
  while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done < <(git ls-files -z --cached --others --exclude-standard -- "$@")
}
mapfile -d '' web < <(listar '*.ts' '*.mts' '*.mjs' '*.js' '*.json' '*.css' '*.html')
mapfile -d '' cpp < <(listar '*.cpp' '*.hpp' '*.h' '*.cc')

command -v clang-format >/dev/null || { echo "formato: falta clang-format (scripts/instalar.sh lo instala)" >&2; exit 2; }

if [ "$modo" = escribir ]; then
  [ ${#web[@]} -eq 0 ] || npx prettier --write --log-level warn "${web[@]}"
  [ ${#cpp[@]} -eq 0 ] || clang-format -i "${cpp[@]}"
  echo "formato: ${#web[@]} archivos web y ${#cpp[@]} de C++ revisados"
  exit 0
fi

distintos=()
if [ ${#web[@]} -gt 0 ]; then
  # --list-different prints each file that differs and exits 1; 2 is an error
  salida=$(mktemp)
  trap 'rm -f "$salida"' EXIT
  rc=0
  npx prettier --list-different "${web[@]}" >"$salida" || rc=$?
  if [ "$rc" -gt 1 ]; then echo "formato: Prettier falló (código $rc)" >&2; exit "$rc"; fi
  while IFS= read -r f; do distintos+=("$f"); done <"$salida"
fi
for f in "${cpp[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then distintos+=("$f"); fi
done
if [ ${#distintos[@]} -gt 0 ]; then
  echo "formato: ${#distintos[@]} archivos sin formato (scripts/formato.sh los reescribe):"
  printf '  %s\n' "${distintos[@]}"
  exit 1
fi
echo "formato: ${#web[@]} archivos web y ${#cpp[@]} de C++ con formato"
