#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" "$root/build" -DQM_BUILD_BENCHMARKS=OFF
exec "$root/build/bin/QuillmarshViewer" "$@"
