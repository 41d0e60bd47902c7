#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in both
# configurations, each in its own folder: the optimized build that ships
# (build/release, GCC) and Debug with AddressSanitizer and UBSan
# (build/sanitize, Clang, which compiles the sanitized code in about half
# of GCC's time and warns where GCC does not).
# Each test program runs in its written order and shuffled in the optimized
# build (<name>_shuffled, GoogleTest prints the seed), shuffled alone in the
# sanitizer build. Warnings are errors. Both
# configurations always run; the script fails when either fails. JOBS sets
# the parallel compile and test jobs (default: all cores). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every folder includes only itself and the folders below it.
sh scripts/check-layers.sh
jobs=${JOBS:-$(nproc)}
# Relative paths in the compile commands let the configurations and the
# program folder of scripts/run.sh share ccache entries where flags agree.
export CCACHE_BASEDIR="$PWD"
# Debug info would otherwise tie every Debug entry to this clone's folder.
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=20G

failed=()
# The compiler a folder was configured with: GNU, Clang, or nothing.
configured_compiler() {
  local file
  for file in build/"$1"/CMakeFiles/*/CMakeCXXCompiler.cmake; do
    [ -f "$file" ] && sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$file" && return
  done
  return 0
}

# run_configuration <folder> <compiler> <compiler id> <cmake options>...
run_configuration() {
  local name=$1 compiler=$2 id=$3; shift 3
  local start=$SECONDS
  echo "== $name: configure and build"
  # A folder configured with another compiler starts afresh: CMake would
  # drop its cache halfway and with it the options given here, and build
  # without them.
  local had
  had=$(configured_compiler "$name")
  if [ -n "$had" ] && [ "$had" != "$id" ]; then
    echo "build/$name was configured with $had: configured again from scratch"
    rm -rf "build/$name"
  fi
  if cmake -S . -B "build/$name" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" "$@" \
     && cmake --build "build/$name" -j "$jobs"; then
    echo "== $name: tests"
    ctest --test-dir "build/$name" -j "$jobs" --output-on-failure \
      "${ctest_args[@]}" || failed+=("$name")
  else
    failed+=("$name (build)")
  fi
  echo "== $name: $((SECONDS - start)) s"
}

ctest_args=("$@")
run_configuration release g++ GNU -DCMAKE_BUILD_TYPE=Release -DTALLISKER_SANITIZE=OFF -DTALLISKER_WERROR=ON
run_configuration sanitize clang++ Clang -DCMAKE_BUILD_TYPE=Debug -DTALLISKER_SANITIZE=ON -DTALLISKER_WERROR=ON

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "Both configurations passed."
