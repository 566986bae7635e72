#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, address and undefined-behaviour sanitizers),
# replays each target's corpus, then fuzzes each for a bounded time. Any crash, sanitizer report,
# leak or hang fails the script.
#
# Usage: scripts/fuzz.sh [--time SECONDS] [TARGET...]
#   --time SECONDS  fuzzing time per target after its replay (default 15)
#   TARGET          target names without the "fuzz_" prefix (default: every target)
#
# Seeds: fuzz/corpus/<target> (in the tree) and build/fuzz/fuzz/seeds/<target> (written at build
# time from the sample data). New inputs go to build/fuzz/fuzz/work/<target>, kept between runs
# and replayed too; a failing input is written to build/fuzz/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=15
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time)
      [ $# -ge 2 ] || { echo "fuzz.sh: --time needs a number of seconds" >&2; exit 2; }
      seconds="$2"
      shift 2
      ;;
    -h|--help)
      sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    -*)
      echo "fuzz.sh: unknown option $1" >&2
      exit 2
      ;;
    *)
      targets+=("$1")
      shift
      ;;
  esac
done
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: --time takes whole seconds, not \"$seconds\"" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

bin=build/fuzz/fuzz
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do
    name="$(basename "$exe")"
    [ "$name" = fuzz_seed_writer ] && continue
    targets+=("${name#fuzz_}")
  done
fi

# Runs one fuzzer invocation with its log in a file; removes the scratch folders the process
# leaves in /dev/shm when it dies. Prints the log's tail when it fails.
run() {
  local log="$1"
  shift
  local status=0
  "$@" >"$log" 2>&1 &
  local pid=$!
  wait "$pid" || status=$?
  rm -rf /dev/shm/plumvale-fuzz-"$pid"-* /tmp/plumvale-fuzz-"$pid"-*
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
  fi
  return "$status"
}

# One target: its corpus replayed, then fuzzed. Prints its lines at the end so targets running
# side by side do not interleave; the exit status says whether it found anything.
fuzz_target() {
  local target="$1"
  local exe="$bin/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: no target \"$target\"" >&2
    return 1
  fi
  local corpora=()
  [ -d "fuzz/corpus/$target" ] && corpora+=("fuzz/corpus/$target")
  [ -d "$bin/seeds/$target" ] && corpora+=("$bin/seeds/$target")
  local work="$bin/work/$target"
  local findings="$bin/findings/$target"
  local logs="$bin/logs"
  mkdir -p "$work" "$findings" "$logs"
  local flags=(-artifact_prefix="$findings/" -timeout=25 -print_final_stats=0)

  echo "== $target: replaying its corpus"
  run "$logs/$target.replay.log" "$exe" "${flags[@]}" -runs=0 "$work" "${corpora[@]}" || return 1
  echo "== $target: fuzzing for ${seconds} s"
  run "$logs/$target.log" "$exe" "${flags[@]}" -max_total_time="$seconds" "$work" "${corpora[@]}" || return 1
  grep -E '^#[0-9]+[[:space:]]+DONE' "$logs/$target.log" | tail -n 1 || true
}

# Each fuzzer runs on one core, so the targets run side by side, one per core; each keeps its
# whole fuzzing time.
jobs="$(nproc)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  (if fuzz_target "$target" >"$out/$target.log" 2>&1; then echo 0; else echo 1; fi >"$out/$target.rc") &
done
wait

failed=()
for target in "${targets[@]}"; do
  cat "$out/$target.log"
  [ "$(cat "$out/$target.rc" 2>/dev/null)" = 0 ] || failed+=("$target")
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]} (inputs in $bin/findings/)" >&2
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets replayed and fuzzed without a finding"
