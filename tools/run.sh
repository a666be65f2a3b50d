#!/usr/bin/env bash
# Installs what is missing, builds the program's window and the DDL command
# line with the database plug-ins (no test program, no benchmark), with the
# compiler and optimisation the test command proves, and does the
# program's main job: the script that creates the database of a model. Without
# arguments, the create scripts of the sample models, each after a header
# line: PostgreSQL (examples/orders-postgresql.nbx), then MySQL
# (examples/orders-mysql.nbx); then, on a desktop (a display is set), the
# window opens on the PostgreSQL sample model. With arguments, the command
# line runs on the model file and options given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/program_tree.sh"
"$root/tools/install-deps.sh"
QM_BUILD_TARGETS="quillmarsh-ddl qm_front_ends QuillmarshViewer" "$root/tools/build.sh" "$root/build-program" \
  "${qm_program_tree_options[@]}" -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF
ddl="$root/build-program/bin/quillmarsh-ddl"
if [ "$#" -gt 0 ]; then exec "$ddl" "$@"; fi
for sample in "PostgreSQL:orders-postgresql.nbx" "MySQL:orders-mysql.nbx"; do
  echo "-- The create script of examples/${sample#*:} (${sample%%:*})"
  "$ddl" "$root/examples/${sample#*:}"
done
viewer="$root/build-program/bin/QuillmarshViewer"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$viewer" "$root/examples/orders-postgresql.nbx"
fi
echo "-- No display: on a desktop, $viewer $root/examples/orders-postgresql.nbx opens the window" >&2
