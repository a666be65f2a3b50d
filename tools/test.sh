#!/usr/bin/env bash
# Installs what is missing, builds everything once with the compiler and
# optimisation of the program's own build (tools/run.sh) and with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, runs every
# test there, then fuzzes the readers of outside input for a bounded time
# with the fuzz targets of the same tree. Ends with the wall and CPU time of
# each phase, so a phase that grows is seen.
#
# One build serves the whole suite and the fuzzing: the sanitizer build
# catches everything a plain build's run catches, and more, and its readers
# of outside input carry libFuzzer's coverage instrumentation, so no second
# tree is compiled for the fuzz targets. Each target's sources are compiled
# together in batches there (unity builds; tools/unity-check.sh). Benchmarks
# are compiled in it too (so they keep building) but never run here.
# Compiler output is cached with ccache when it is installed (the dependency
# script installs it).
#   QM_FUZZ_SECONDS   time per fuzz target (default 20; 0 skips fuzzing)
#   QM_TEST_BUILD_DIR the build folder (default build-asan)
#   QM_BUILD_JOBS     parallel compiles (default: one per core)
#   QM_TEST_JOBS      parallel test processes (default: twice the compiles)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/phases.sh"
jobs="${QM_BUILD_JOBS:-$(nproc)}"
phase_log="$(mktemp)"
export QM_PHASE_LOG="${QM_PHASE_LOG:-$phase_log}"
trap 'echo; echo "time by phase:"; qm_phase_report; rm -f "$phase_log"' EXIT

qm_phase "install dependencies" "$root/tools/install-deps.sh"

dir="${QM_TEST_BUILD_DIR:-$root/build-asan}"
# The program's own compiler and code generation, with the sanitizers.
source "$root/tools/lib/program_tree.sh"
"$root/tools/build.sh" "$dir" "${qm_program_tree_options[@]}" -DQM_SANITIZE=ON \
  -DQM_FUZZ=ON -DQM_FUZZ_MODEL=ON -DQM_FUZZ_PARSER=ON
# A test process waits much of its time (on its display, its timers, the
# database servers it starts): two per core keep the cores busy.
test_jobs="${QM_TEST_JOBS:-$((jobs * 2))}"
run_tests() { (cd "$dir" && ctest --output-on-failure -j "$test_jobs"); }
qm_phase "tests" run_tests

fuzz_seconds="${QM_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" != "0" ]; then
  # The fuzz targets and the tests that write their seeds are built already.
  QM_FUZZ_TREE="$dir" "$root/tools/fuzz.sh" "$fuzz_seconds"
fi
