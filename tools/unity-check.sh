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
jobs="${QM_BUILD_JOBS:-$(nproc)}"
# Nothing links (syntax only), so ninja's own status says nothing.
(cd "$dir" && ninja -k 0 -j "$jobs" "${batches[@]}") >"$log" 2>&1 || true
# A batch whose target waits for a library that cannot be linked here is
# compiled by its own command, after the sources generated for it.
(cd "$dir" && ninja -t targets all | grep -E '\.cpp: CUSTOM_COMMAND' | cut -d: -f1 |
  while read -r generated; do ninja -t commands "$generated" | tail -1; done) |
  (cd "$dir" && xargs -r -d '\n' -n 1 -P "$jobs" sh -c) >>"$log" 2>&1 || true
for batch in "${batches[@]}"; do
  grep -qF "Building CXX object $batch" "$log" || (cd "$dir" && ninja -t commands "$batch" | tail -1)
done | (cd "$dir" && xargs -r -d '\n' -n 1 -P "$jobs" sh -c) >>"$log" 2>&1 || true
# A clash is reported in the later of the two sources; a header's error
# counts against the source beside it.
clashing="$({ grep -oE "^$root/[^:]+:[0-9]+:[0-9]+: error" "$log" || true; } |
  sed -E "s|^$root/||; s|:[0-9]+:[0-9]+: error$||; s|\.h$|.cpp|" | sort -u)"
if [ -z "$clashing" ]; then
  echo "every target compiles as one batch"
else
  echo "$clashing"
  exit 1
fi
