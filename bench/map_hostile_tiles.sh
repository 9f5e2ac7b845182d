#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The point list's map against a hostile local tile server (tests/support/tile_test_server.py):
# the list opens, its first screen drawn, then the map zooms to 16, where every tile is
#   endless  a chunked body that never ends;
#   ico      an ICO whose directory says 16x16, holding a 5000x5000 PNG;
#   plain    an honest 256-pixel PNG (the yardstick);
# and stays there HOLD seconds (default 10). For each: the window's peak memory (GNU time's maximum
# resident set), how long the window thread stayed busy after the zoom and its processor time
# after that, the longest any event waited, what the other threads (Qt's network thread) used, and
# for the endless body how much the server sent before the window cut it.
#   bench/map_hostile_tiles.sh [HOLD]      (after a build with KUROVANE_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
hold=${1:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in plain endless ico; do
  dir=$work/$kind
  mkdir -p "$dir"
  odd=()
  [ "$kind" = plain ] || odd=(--odd "16=$kind")
  exec 3> >(/usr/bin/python3 tests/support/tile_test_server.py --dir "$dir" "${odd[@]}" > "$dir/port")
  for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.1; done
  port=$(cut -d' ' -f2 "$dir/port")
  printf '[Map]\r\nTILES=http://127.0.0.1:%s/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n' "$port" > "$dir/kurovane.ini"
  XDG_CACHE_HOME=$dir/cache /usr/bin/time -f %M -o "$dir/kib" \
    build/bench_map_tiles_qt --settings "$dir/kurovane.ini" --hold "$((hold * 1000))" > "$dir/out" 2>/dev/null
  exec 3>&-
  echo "map, tiles at zoom 16 $kind: peak memory $(($(cat "$dir/kib") / 1024)) MB"
  grep '^window thread' "$dir/out" | sed 's/^/  /'
  if [ -s "$dir/cut" ]; then
    awk '{ n++; s += $2; if ($2 > m) m = $2 } END { printf "  %d endless bodies cut, at most %.1f MiB sent to one\n", n, m / 1048576 }' "$dir/cut"
  fi
done
