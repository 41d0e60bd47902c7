#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
packages=(g++ cmake ninja-build ccache pkg-config
          qt6-base-dev libxml2-dev libminizip-dev zlib1g-dev libgtest-dev
          libicu-dev      # character names and look-alike letters (Qt Core is built on it)
          libx11-dev      # the status bar's lock-key panes read the keyboard's indicators (XKB)
          libmimalloc-dev # the allocator of the optimized program and profile-probe
          libxml2-utils   # xmllint checks written profile files against the schema
          unzip           # the archive tests list what was written
          python3         # the test command's smoke run of bench/shapes.py
          xvfb xauth      # the cell editor tests that need a desktop: its key bindings, the X selection
          lld             # links the test programs faster than the default linker
          clang libclang-rt-14-dev   # compiles the sanitizer build, with the sanitizers' runtime
          llvm)           # llvm-symbolizer: file and line in the sanitizers' reports
# One query for all of them: a query per package took seconds in all.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null \
            | awk '/ install ok installed$/ { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
