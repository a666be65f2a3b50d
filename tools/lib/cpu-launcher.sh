#!/usr/bin/env bash
# A compiler and linker launcher that runs its command and appends the build
# folder, the file it made and the CPU seconds it took (user, system) to
# $QM_CPU_LOG. The
# cost script builds through it to tell which targets the time goes to.
set -u
"$@"
status=$?
out=""
prev=""
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out="$arg"; fi
  prev="$arg"
done
file="$(mktemp)"
times > "$file"
{ read -r _; read -r user sys; } < "$file"
rm -f "$file"
source "$(dirname "$0")/phases.sh"
printf '%s\t%s\t%s\t%s\n' "$(basename "$PWD")" "$out" "$(qm_seconds "$user")" "$(qm_seconds "$sys")" >> "${QM_CPU_LOG:-/dev/null}"
exit "$status"
