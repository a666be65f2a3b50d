#!/usr/bin/env bash
# Installs what is missing, builds the DDL command line with the database
# plug-ins (no test program, no benchmark) and does the program's main job:
# the script that creates the database of a model, here the sample model
# examples/orders-postgresql.nbx (or the model file and options given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
QM_BUILD_TARGETS="quillmarsh-ddl qm_fe_postgresql qm_fe_mysql qm_fe_db2 qm_fe_db2zos" "$root/tools/build.sh" "$root/build-program" \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCHMARKS=OFF
if [ "$#" -eq 0 ]; then set -- "$root/examples/orders-postgresql.nbx"; fi
exec "$root/build-program/bin/quillmarsh-ddl" "$@"
