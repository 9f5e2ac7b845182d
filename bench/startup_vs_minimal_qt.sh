#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start of the main window to its first paint beside two yardsticks, each program exiting once
# its window has painted: a window drawing the same first frame (checked pixel for pixel first),
# and an empty Qt window of the same size. On Xvfb when it is installed (the window is mapped as
# on a desktop), else on Qt's offscreen platform.
#   bench/startup_vs_minimal_qt.sh      (after a build of the default preset)
# As on a desktop, a session bus is there (without one, Qt forks to look for one in every start)
# and the display server keeps its state between programs: left to reset itself whenever its
# last client leaves, it reloads its GL driver and recompiles its keymap, 80 ms of work that fell
# on the start of the next program measured.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/compare.sh"
if command -v Xvfb >/dev/null && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  sleep 1
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
frames=$(mktemp -d)
build/bench_startup_kurovane_qt --grab "$frames/program.png"
build/bench_startup_same_frame_qt --grab "$frames/same.png"
if ! cmp -s "$frames/program.png" "$frames/same.png"; then
  echo "startup: the same-frame window's first frame differs from the program's ($frames)" >&2
  exit 1
fi
rm -r "$frames"
RUNS=${RUNS:-30} compare "window start to first paint ($QT_QPA_PLATFORM) beside a window with the same first frame" \
  build/bench_startup_same_frame_qt build/bench_startup_kurovane_qt
RUNS=${RUNS:-30} compare "window start to first paint ($QT_QPA_PLATFORM) beside an empty Qt window" \
  build/bench_startup_minimal_qt build/bench_startup_kurovane_qt
