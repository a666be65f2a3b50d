#!/usr/bin/env bash
# Configures and builds one build tree.
#   tools/build.sh [build-dir] [extra cmake arguments...]
# Without debug info and at -O1: quick to compile, still fast enough for the
# tests. Compiler output goes through ccache when it is installed.
# QM_BUILD_JOBS sets the number of parallel compiles (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"; shift || true
launcher=()
# Paths are cached relative to the checkout, so a fresh clone elsewhere finds
# what an earlier one compiled.
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Quick \
      -DCMAKE_CXX_FLAGS_QUICK="-O1" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "${QM_BUILD_JOBS:-$(nproc)}"
