#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test
# (AddressSanitizer and UBSan on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLISKER_SANITIZE=ON
cmake --build build -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build -j "$jobs" --output-on-failure "$@"
