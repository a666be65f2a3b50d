#!/bin/sh
# Runs a window test program on an X display of its own: a virtual X server
# started by xvfb-run (a free server number, a true-colour screen of
# QM_TEST_SCREEN pixels, 1280x1024 unless set).
# Without xvfb-run the display DISPLAY names is used. With neither, the test
# fails when CI is set and is reported skipped (exit 77) otherwise: a window
# test never passes without a window.
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 ${QM_TEST_SCREEN:-1280x1024}x24 -nolisten tcp" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
echo "with_display.sh: no X display and no xvfb-run (install xvfb and xauth: tools/install-deps.sh)" >&2
if [ -n "${CI:-}" ]; then
  exit 1
fi
exit 77
