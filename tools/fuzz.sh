#!/usr/bin/env bash
# Builds the fuzz targets of the model file, copy buffer and domain value
# readers and of the SQL parser (its parses and its builders of model
# objects) with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time over the seed files that the tests write,
# as many targets at once as there are cores. Fails on any crash, leak, hang
# or sanitizer report; the input that caused it is left in
# build-fuzz/fuzz-artifacts/.
#   tools/fuzz.sh [seconds per target, default 60]
# QM_COMPILER_LAUNCHER and QM_PHASE_LOG are used as by tools/build.sh.
# QM_FUZZ_BUILD_DIR and QM_FUZZ_JOBS override the build folder and the
# number of parallel jobs (compiles and fuzz runs). QM_FUZZ_TREE names a
# tree that is configured for fuzzing already (the test command's, which
# also holds the seed-writing test programs): it is used as it is, neither
# configured again nor built apart from the fuzz targets. Every run starts alike: the same seed bytes, an empty working
# corpus, and the mutations from QM_FUZZ_SEED (default 1; 0 for a new seed
# each time). Coverage feedback still varies from run to run, so two runs
# are alike, not identical.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/phases.sh"
seconds="${1:-60}"
dir="${QM_FUZZ_TREE:-${QM_FUZZ_BUILD_DIR:-$root/build-fuzz}}"
jobs="${QM_FUZZ_JOBS:-$(nproc)}"
seed="${QM_FUZZ_SEED:-1}"

targets=(model_binary model_xml history_apply copy_buffer)
model_targets=(value_binary value_xml model_file)
parser_targets=(parse build)
fuzzers=("${targets[@]/#/opf_fuzz_}" "${model_targets[@]/#/nbx_fuzz_}" "${parser_targets[@]/#/qmparser_fuzz_}")
# QM_FUZZ_EXCLUDE: targets (blank-separated, e.g. "model_file") that are
# built but not run.
for excluded in ${QM_FUZZ_EXCLUDE:-}; do
  for i in "${!fuzzers[@]}"; do
    if [ "${fuzzers[$i]#*_fuzz_}" = "$excluded" ]; then unset "fuzzers[$i]"; fi
  done
done
fuzzers=("${fuzzers[@]}")
seeders=(opf_files_tests opf_copy_tests nbx_values_tests nbx_models_tests qmparser_grammar_tests)
if [ -n "${QM_FUZZ_TREE:-}" ]; then
  # Built with everything else; this only makes sure.
  qm_phase "build fuzz targets" cmake --build "$dir" -j "$jobs" --target "${seeders[@]}" "${fuzzers[@]}"
else
  launcher=()
  if [ -n "${QM_COMPILER_LAUNCHER:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$QM_COMPILER_LAUNCHER" -DCMAKE_CXX_LINKER_LAUNCHER="$QM_COMPILER_LAUNCHER")
  elif command -v ccache >/dev/null 2>&1; then
    # Paths are cached relative to the checkout, so a fresh clone elsewhere
    # finds what an earlier one compiled.
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  fi
  # -O0 keeps this tree of the libraries short to build; the fuzzed readers
  # themselves are optimised by their CMake files. Line tables are enough
  # for the sanitizers' reports.
  qm_phase "configure $(basename "$dir")" cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Quick \
        -DCMAKE_CXX_FLAGS_QUICK="-O0 -gline-tables-only" "${launcher[@]}" \
        -DCMAKE_CXX_COMPILER=clang++ -DQM_SANITIZE=ON -DQM_FUZZ=ON -DQM_FUZZ_MODEL=ON -DQM_FUZZ_PARSER=ON \
        -DQM_BUILD_BENCHMARKS=OFF -DQM_BUILD_PLATFORM=OFF >/dev/null
  qm_phase "build $(basename "$dir")" cmake --build "$dir" -j "$jobs" --target "${seeders[@]}" "${fuzzers[@]}"
fi

# The seeds: small files of every kind of change, small copy buffers,
# every kind of domain value and the SQL texts of the parser's case files
# (for both parser targets), written by the tests.
seeds="$dir/fuzz-seeds"
rm -rf "$seeds"
write_seeds() {
  for seeder in "${seeders[@]}"; do
    QM_FUZZ_CORPUS="$seeds" "$dir/bin/$seeder" --gtest_filter='*FuzzSeeds*' >/dev/null
  done
}
qm_phase "fuzz seeds" write_seeds

mkdir -p "$dir/fuzz-artifacts"
# One target's run; its log is read back when it ends.
fuzz_one() {
  local fuzzer="$1" target="${1#*_fuzz_}"
  local corpus="$dir/fuzz-corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  "$dir/bin/$fuzzer" "$corpus" "$seeds/$target" \
      -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$dir/fuzz-artifacts/$target-" -print_final_stats=1 2>"$dir/fuzz-$target.log"
}

echo "fuzzing ${#fuzzers[@]} targets for ${seconds}s each, $jobs at a time"
declare -A running=()
failed=()
# Waits for one run to end and records it.
reap() {
  local done_pid status=0
  wait -n -p done_pid "${!running[@]}" || status=$?
  local fuzzer="${running[$done_pid]}"
  unset "running[$done_pid]"
  local target="${fuzzer#*_fuzz_}"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzzing $target FAILED (exit $status):"
    tail -60 "$dir/fuzz-$target.log"
  else
    echo "fuzzing $target: $(grep -E "^stat::number_of_executed_units" "$dir/fuzz-$target.log" || echo done)"
  fi
}
run_fuzzers() {
  for fuzzer in "${fuzzers[@]}"; do
    while [ "${#running[@]}" -ge "$jobs" ]; do reap; done
    fuzz_one "$fuzzer" &
    running[$!]="$fuzzer"
  done
  while [ "${#running[@]}" -gt 0 ]; do reap; done
}
qm_phase "fuzzing" run_fuzzers
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing found nothing"
