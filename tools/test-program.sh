#!/usr/bin/env bash
# Builds the tests in the program's own tree (build-program/, the one
# tools/run.sh builds, with the same compiler and code generation) and runs
# every test there: the suite as it passes in the build a user runs.
#   QM_BUILD_JOBS   parallel compiles (default: one per core)
#   QM_TEST_JOBS    parallel test processes (default: twice the compiles)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/program_tree.sh"
"$root/tools/install-deps.sh"
dir="$root/build-program"
"$root/tools/build.sh" "$dir" "${qm_program_tree_options[@]}" -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCHMARKS=OFF
jobs="${QM_BUILD_JOBS:-$(nproc)}"
cd "$dir" && ctest --output-on-failure -j "${QM_TEST_JOBS:-$((jobs * 2))}"
