#!/usr/bin/env bash
# Checks that the C++ sources are formatted as .clang-format says (clang-format 14). With
# arguments, checks only those files; without, every tracked source, so a clean clone checks
# whatever a change brought in.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format-14 || command -v clang-format)"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
# One formatter per file, as many at once as there are processors; the ones that fail are named.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 8 -P "$(nproc)" sh -c '
  for file; do
    [ -f "$file" ] || continue
    "$0" --dry-run -Werror "$file" >/dev/null 2>&1 || printf "%s\n" "$file"
  done' "$formatter" | sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not formatted (run: clang-format -i <file>):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "Formatting: ${#files[@]} files checked"
