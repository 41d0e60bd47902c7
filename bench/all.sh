#!/bin/sh
# Runs every benchmark against one optimized build: bench/all.sh BUILD_FOLDER
set -e
here=$(dirname "$0")
for bench in read save_project save_profile memory check export road archive import shapes; do
    python3 "$here/$bench.py" "$@"
done
