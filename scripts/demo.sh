#!/usr/bin/env bash
# The demo: installs what is missing, builds the default preset and runs one headless battle
# with the runner's defaults (the sample line-ups, an unseeded battle at 1/60 s per frame).
# The CSV battle log is written to build/default/SimulatorLog. Extra arguments go to the
# runner (see build/default/app/battle_sim/battle_sim --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
cd build/default
exec app/battle_sim/battle_sim "$@"
