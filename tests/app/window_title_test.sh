#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's title as the X server holds it (what a task bar shows): exactly the caption, with
# nothing appended by the toolkit. Usage: window_title_test.sh PROGRAM EXPECTED_TITLE
set -euo pipefail
program=$1
expected=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the server picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

QT_QPA_PLATFORM=xcb HOME="$work" XDG_CONFIG_HOME="$work/config" "$program" 2>"$work/program.log" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pids[1]}" | head -1 || true)
if [ -z "$window" ]; then
  kill -0 "${pids[1]}" 2>/dev/null && state="still running" || state="gone"
  echo "no window within 30 s (the program is $state); its output:" >&2
  cat "$work/program.log" >&2
  exit 1
fi
title=$(xdotool getwindowname "$window")
if [ "$title" != "$expected" ]; then
  echo "title is '$title', expected '$expected'" >&2
  exit 1
fi
echo "title: $title"
