#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The point list with its map on tiles from a local server (tests/support/tile_test_server.py):
# - opening the list to the first screen of tiles drawn, as a whole process (hyperfine) and as the
#   program measures it from the opening, with the disk cache cold (emptied before each run) and warm;
# - peak memory (GNU time's maximum resident set) panning across N tiles (default 1,000) beside
#   the same program stopping at its first screen.
#   bench/map_tiles.sh [N]      (after a build with KUROVANE_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tiles=${1:-1000}
work=$(mktemp -d)
exec 3> >(/usr/bin/python3 tests/support/tile_test_server.py --dir "$work" > "$work/port")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cut -d' ' -f2 "$work/port")
printf '[Map]\r\nTILES=http://127.0.0.1:%s/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n' "$port" > "$work/kurovane.ini"
export XDG_CACHE_HOME=$work/cache
program="build/bench_map_tiles_qt --settings $work/kurovane.ini"

median_of_runs() { # label, then the command run before each
  local label=$1 before=$2 times=()
  for _ in $(seq "${RUNS:-15}"); do
    eval "$before"
    times+=("$($program 2>/dev/null | sed -n 's/^first screen \([0-9]*\) ms$/\1/p')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '{ t[NR] = $1 } END { printf "%s: %d ms (median of %d, from opening the list)\n", label, t[int((NR + 1) / 2)], NR }'
}

load=$(cut -d' ' -f1 /proc/loadavg)
median_of_runs "map: first screen of tiles, cold disk cache" 'rm -rf "$XDG_CACHE_HOME"'
median_of_runs "map: first screen of tiles, warm disk cache" ':'
hyperfine -N --style basic --runs "${RUNS:-15}" --prepare "rm -rf $XDG_CACHE_HOME" -n cold "$program" >&2
hyperfine -N --style basic --runs "${RUNS:-15}" --warmup 1 -n warm "$program" >&2
echo "(load at the start: $load)"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
rm -rf "$XDG_CACHE_HOME"
still=$(peak $program)
rm -rf "$XDG_CACHE_HOME"
panning=$(peak $program --pan "$tiles")
$program --pan "$tiles" 2>/dev/null | tail -1
echo "map: peak memory panning across $tiles tiles $((panning / 1024)) MB, at the first screen $((still / 1024)) MB: $(((panning - still) / 1024)) MB more"
