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
bad=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  if ! "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1; then
    bad+=("$file")
  fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not formatted (run: clang-format -i <file>):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "Formatting: ${#files[@]} files checked"
