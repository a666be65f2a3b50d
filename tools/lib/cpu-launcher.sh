#!/usr/bin/env bash
# A compiler and linker launcher that runs its command and appends the build
# folder, the file it made and the CPU seconds it took (user, system) to
# $QM_CPU_LOG. The
# cost script builds through it to tell which targets the time goes to.
# It starts no process but the command: it runs once per compile and link,
# and the helpers it used to start (a temporary file, awk, basename) cost
# a machine under load nearly a tenth of a second each time, which the
# build's figures then carried.
set -u
"$@"
status=$?
out=""
prev=""
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out="$arg"; fi
  prev="$arg"
done
# The CPU time of this shell's finished children, in hundredths of a second
# (Linux's clock ticks), read from its own entry in /proc (fields 16 and 17;
# the name field holds no blank).
read -r -a stat < /proc/$$/stat
user="${stat[15]}"
sys="${stat[16]}"
printf '%s\t%s\t%d.%02d\t%d.%02d\n' "${PWD##*/}" "$out" $((user / 100)) $((user % 100)) $((sys / 100)) $((sys % 100)) \
  >> "${QM_CPU_LOG:-/dev/null}"
exit "$status"
