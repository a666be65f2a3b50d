#!/usr/bin/env bash
# Finds the sources that cannot be compiled together with the others of
# their target in a unity build (the test command's tree compiles them in
# batches): every target's sources are checked as one batch, syntax only,
# so the result holds for any batching. Prints the sources that fail there;
# give their clashing helpers file-specific names, or list them in
# cmake/unity-apart.txt so they are compiled on their own.
#   tools/unity-check.sh [build folder, default build-unity-check]
# QM_BUILD_JOBS sets the parallel compiles (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-unity-check}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Quick \
      -DCMAKE_CXX_FLAGS_QUICK="-O0 -fsyntax-only -ferror-limit=0" -DCMAKE_CXX_COMPILER=clang++ \
      -DQM_SANITIZE=ON -DQM_FUZZ=ON -DQM_FUZZ_MODEL=ON -DQM_FUZZ_PARSER=ON \
      -DQM_UNITY_BUILD=ON -DQM_UNITY_BUILD_BATCH_SIZE=0 >/dev/null
# Nothing is linked (syntax only): just the batches' objects.
mapfile -t batches < <(cd "$dir" && ninja -t targets all | grep -oE '^[^:]+/Unity/unity_[0-9]+_cxx\.cxx\.o')
log="$dir/unity-check.log"
status=0
(cd "$dir" && ninja -k 0 -j "${QM_BUILD_JOBS:-$(nproc)}" "${batches[@]}") >"$log" 2>&1 || status=$?
# A clash is reported in the later of the two sources; a header's error
# counts against the source beside it.
grep -oE "^$root/[^:]+:[0-9]+:[0-9]+: error" "$log" | sed -E "s|^$root/||; s|:[0-9]+:[0-9]+: error$||; s|\.h$|.cpp|" |
  sort -u
if [ "$status" -eq 0 ]; then echo "every target compiles as one batch" >&2; fi
