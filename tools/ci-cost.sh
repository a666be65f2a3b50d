#!/usr/bin/env bash
# What a clean CI run costs: clones the committed state of this checkout into
# a fresh folder, runs the test command there with the compiler cache off,
# and reports the wall and CPU time (user + system) of each phase, then the
# CPU time of compiling and linking each target, largest first.
#   tools/ci-cost.sh [work folder, default a new temporary one]
# QM_FUZZ_SECONDS and QM_BUILD_JOBS are passed on to the test command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/lib/phases.sh"
work="${1:-$(mktemp -d)}"
clone="$work/quillmarsh"
rm -rf "$clone"
git clone --quiet "$root" "$clone"
# The commit checked out here, also in a second work tree of the repository.
git -C "$clone" checkout --quiet "$(git -C "$root" rev-parse HEAD)"
echo "measuring $(git -C "$clone" log --oneline -1) in $clone"

export QM_PHASE_LOG="$work/phases.tsv" QM_CPU_LOG="$work/cpu.tsv"
rm -f "$QM_PHASE_LOG" "$QM_CPU_LOG"
export CCACHE_DISABLE=1 QM_COMPILER_LAUNCHER="$clone/tools/lib/cpu-launcher.sh"
status=0
qm_phase "whole test command" bash "$clone/.ci/run" > "$work/run.log" 2>&1 || status=$?
tail -25 "$work/run.log"
echo
echo "exit $status; time by phase (the last row but one is the whole command, the phases are inside it):"
qm_phase_report

# Compiles are grouped by their target (the CMakeFiles/<target>.dir folder),
# links by the file they write.
echo
echo "CPU seconds by build tree and target (compile + link):"
awk -F'\t' '{
    target = $2
    if (match(target, /CMakeFiles\/[^\/]+\.dir/)) { target = substr(target, RSTART + 11, RLENGTH - 15); kind = "compile" }
    else { sub(/.*\//, "", target); kind = "link" }
    key = $1 " " target
    cpu[key] += $3 + $4; if (kind == "link") link[key] += $3 + $4; files[key]++
    tree[$1] += $3 + $4; all += $3 + $4
  }
  END {
    for (k in cpu) printf "%9.1f %7.1f %5d  %s\n", cpu[k], link[k], files[k], k | "sort -rn"
    close("sort -rn")
    for (t in tree) printf "%9.1f  all of %s\n", tree[t], t
    printf "%9.1f  all compiles and links\n", all
  }' "$QM_CPU_LOG" > "$work/targets.txt"
printf "%9s %7s %5s  %s\n" "cpu s" "link s" "files" "tree target"
cat "$work/targets.txt"
exit "$status"
