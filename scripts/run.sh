#!/usr/bin/env bash
# Installs what is missing, builds the optimized program folder (build/app,
# apart from the test builds) and starts the editor. Only the program folder's
# targets are built, no test. JOBS sets the parallel compile jobs (default: all
# cores). Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_MAXSIZE=20G
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLISKER_SANITIZE=OFF >/dev/null
cmake --build build/app -j "${JOBS:-$(nproc)}" --target tallisker_program
exec build/app/bin/Tallisker "$@"
