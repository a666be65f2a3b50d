#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then runs
# the suite a second time in an AddressSanitizer + UndefinedBehaviorSanitizer
# build, then fuzzes the readers of outside input for a bounded time.
# QM_SANITIZE=0 skips the second run; QM_FUZZ_SECONDS sets the time per fuzz
# target (default 45, 0 skips fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/tools/install-deps.sh"

"$root/tools/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

if [ "${QM_SANITIZE:-1}" = "1" ]; then
  "$root/tools/build.sh" "$root/build-asan" -DQM_SANITIZE=ON -DQM_BUILD_BENCHMARKS=OFF
  (cd "$root/build-asan" && ctest --output-on-failure -j "$jobs")
fi

fuzz_seconds="${QM_FUZZ_SECONDS:-45}"
if [ "$fuzz_seconds" != "0" ]; then
  "$root/tools/fuzz.sh" "$fuzz_seconds"
fi
