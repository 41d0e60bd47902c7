#!/usr/bin/env bash
# Installs what is missing, builds the program folder and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)"
exec build/bin/Tallisker "$@"
