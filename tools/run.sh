#!/usr/bin/env bash
# Installs what is missing, builds the program with the libraries it needs
# (no test program, no benchmark) and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
QM_BUILD_TARGETS=QuillmarshViewer "$root/tools/build.sh" "$root/build-program" \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF
exec "$root/build-program/bin/QuillmarshViewer" "$@"
