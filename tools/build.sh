#!/usr/bin/env bash
# Configures and builds one build tree.
#   tools/build.sh [build-dir] [extra cmake arguments...]
# Without debug info and at -O1: quick to compile, still fast enough for the
# tests. Compiler output goes through ccache when it is installed.
#   QM_BUILD_JOBS         parallel compiles (default: one per core)
#   QM_BUILD_TARGETS      build only these targets (blank-separated)
#   QM_COMPILER_LAUNCHER  runs every compile and link instead of ccache
#   QM_PHASE_LOG          records the time of the configure and build phases
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/phases.sh"
dir="${1:-$root/build}"; shift || true
launcher=()
if [ -n "${QM_COMPILER_LAUNCHER:-}" ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$QM_COMPILER_LAUNCHER" -DCMAKE_CXX_LINKER_LAUNCHER="$QM_COMPILER_LAUNCHER")
elif command -v ccache >/dev/null 2>&1; then
  # Paths are cached relative to the checkout, so a fresh clone elsewhere
  # finds what an earlier one compiled.
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  # Precompiled headers are cached by their contents.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
targets=()
for target in ${QM_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
qm_phase "configure $(basename "$dir")" \
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Quick \
        -DCMAKE_CXX_FLAGS_QUICK="-O1" "${launcher[@]}" "$@" >/dev/null
qm_phase "build $(basename "$dir")" \
  cmake --build "$dir" -j "${QM_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
