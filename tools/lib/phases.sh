# Phase timing for the build and test scripts: `qm_phase NAME command...`
# runs the command and appends its wall time and the CPU time (user and
# system) of every process it waited for to $QM_PHASE_LOG, when that is set.
# `qm_phase_report` prints the log as a table.

# Sets QM_CHILDREN_CPU to the CPU seconds (user and system) of this shell's
# finished children so far. `times` must run in this shell itself, never in
# a command substitution: a subshell has children of its own.
qm_children_cpu() {
  local file self user sys
  file="$(mktemp)"
  times > "$file"
  { read -r self; read -r user sys; } < "$file"
  rm -f "$file"
  : "$self"
  QM_CHILDREN_CPU="$(qm_seconds "$user") $(qm_seconds "$sys")"
}

# "1m2.500s" as seconds.
qm_seconds() {
  local t="$1" m
  m="${t%%m*}"; t="${t#*m}"; t="${t%s}"
  awk -v m="$m" -v s="$t" 'BEGIN { printf "%.2f", m * 60 + s }'
}

qm_phase() {
  local name="$1"; shift
  if [ -z "${QM_PHASE_LOG:-}" ]; then "$@"; return; fi
  local start end cpu0 cpu1 status=0
  qm_children_cpu; cpu0="$QM_CHILDREN_CPU"
  start="$EPOCHREALTIME"
  "$@" || status=$?
  qm_children_cpu; cpu1="$QM_CHILDREN_CPU"
  end="$EPOCHREALTIME"
  awk -v n="$name" -v s="$start" -v e="$end" -v a="$cpu0" -v b="$cpu1" 'BEGIN {
      split(a, x, " "); split(b, y, " ");
      printf "%s\t%.1f\t%.1f\t%.1f\n", n, e - s, y[1] - x[1], y[2] - x[2] }' >> "$QM_PHASE_LOG"
  return "$status"
}

qm_phase_report() {
  [ -n "${QM_PHASE_LOG:-}" ] && [ -s "$QM_PHASE_LOG" ] || return 0
  awk -F'\t' 'BEGIN { printf "%-28s %9s %9s %9s\n", "phase", "wall s", "user s", "system s" }
    { printf "%-28s %9.1f %9.1f %9.1f\n", $1, $2, $3, $4; w += $2; u += $3; s += $4 }
    END { printf "%-28s %9.1f %9.1f %9.1f\n", "all", w, u, s }' "$QM_PHASE_LOG"
}
