#!/usr/bin/env bash
# The client demo: builds what is missing (installing packages first when needed), starts the
# development game server on a free loopback port, runs the client headless and fast with an
# input script (by default data/client/cold_start.txt, from a cold start to the lobby;
# data/client/stage_victory.txt goes on to fight a sample stage to victory and back to the
# lobby), and stops the server, whatever the outcome. Exits with the client's code (0: the script
# ran out in the lobby).
#
#   scripts/client-demo.sh [--no-build] [--build-dir DIR] [--script FILE] [--server-seed N]
#                          [--player FILE] [client arguments...]
#
# --no-build skips installing and building (DIR must hold a build); --server-seed seeds the
# server's draws (data/client/character_growth.txt wants 22); --player names the server's player
# fixture (a path in data/, default dev_server/player.json); the client's own arguments
# (see "client --help") follow, e.g. --timeout 30. When CLIENT_DEMO_SERVER_PID_FILE is set, the
# server's process id is written there.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
build_dir=build/default
script=data/client/cold_start.txt
server_seed=()
player=dev_server/player.json
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0; shift ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --script) script="$2"; shift 2 ;;
    --server-seed) server_seed=(--seed "$2"); shift 2 ;;
    --player) player="$2"; shift 2 ;;
    *) break ;;
  esac
done

if [ "$build" = 1 ]; then
  scripts/install-deps.sh
  [ -f "$build_dir/build.ninja" ] || cmake --preset default
  cmake --build "$build_dir" --target client dev_server
fi

server_log="$(mktemp)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$server_log"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

"$build_dir/app/dev_server/dev_server" --port 0 --player "$player" --quiet "${server_seed[@]}" >"$server_log" 2>&1 &
server_pid=$!
if [ -n "${CLIENT_DEMO_SERVER_PID_FILE:-}" ]; then
  echo "$server_pid" >"$CLIENT_DEMO_SERVER_PID_FILE"
fi

url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^Listening on //p' "$server_log")"
  [ -n "$url" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "client-demo: the development server did not start:" >&2
    cat "$server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "client-demo: the development server did not report its address" >&2
  exit 1
fi
echo "client-demo: development server at $url"

status=0
"$build_dir/app/client/client" --headless --fast --server "$url" --script "$script" "$@" || status=$?
exit "$status"
