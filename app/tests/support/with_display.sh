#!/bin/sh
# Runs a window test program on an X display of its own: a virtual X server
# started by xvfb-run (a free server number, a true-colour screen of
# QM_TEST_SCREEN pixels, 1280x1024 unless set).
# Without xvfb-run the display DISPLAY names is used. With neither, the test
# fails when CI is set and is reported skipped (exit 77) otherwise: a window
# test never passes without a window.
if command -v xvfb-run >/dev/null 2>&1; then
  # xvfb-run -a takes the first number no server has locked yet, and two tests
  # starting at once both take it: the second then talks to the first one's
  # server and is refused. Each test claims its number first (mkdir is atomic);
  # the claim names the process, which becomes xvfb-run, so a claim whose
  # process is gone is free again.
  claims=/tmp/qm-display-claims
  mkdir -p "$claims" 2>/dev/null
  if [ ! -w "$claims" ]; then
    # another user's claims: take xvfb-run's own choice, as before
    exec xvfb-run -a -s "-screen 0 ${QM_TEST_SCREEN:-1280x1024}x24 -nolisten tcp" "$@"
  fi
  n=$(( 100 + $$ % 800 ))
  tries=0
  while :; do
    claim="$claims/$n"
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] && mkdir "$claim" 2>/dev/null; then
      echo $$ > "$claim/pid"
      break
    fi
    owner=$(cat "$claim/pid" 2>/dev/null)
    if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then
      rm -rf "$claim"
      continue
    fi
    n=$(( n + 1 ))
    [ "$n" -gt 999 ] && n=100
    tries=$(( tries + 1 ))
    if [ "$tries" -gt 2000 ]; then
      echo "with_display.sh: no free X server number between 100 and 999" >&2
      exit 1
    fi
  done
  exec xvfb-run -n "$n" -s "-screen 0 ${QM_TEST_SCREEN:-1280x1024}x24 -nolisten tcp" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
echo "with_display.sh: no X display and no xvfb-run (install xvfb and xauth: tools/install-deps.sh)" >&2
if [ -n "${CI:-}" ]; then
  exit 1
fi
exit 77
