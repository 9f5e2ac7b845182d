#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process speed of the map files beside GPSBabel, on N points (default 100,000):
#   reading:  kurovane-cli rows points.gpx      beside  gpsbabel -i gpx -o unicsv
#   writing:  kurovane-cli export --output .gpx beside  gpsbabel -i unicsv,datum=Tokyo -o gpx
# hyperfine medians in one run; then peak memory at N and 4N points, to show it flat in the count.
#   bench/map_files.sh [N]      (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli=build/kurovane-cli

make_points() { # count, folder: navi file, the same points as unicsv, and GPSBabel's GPX of them
  mkdir -p "$2"
  build/bench_make_navi_file "$1" "$2/in.pmf" "$2/in.csv"
  gpsbabel -i unicsv,datum=Tokyo -f "$2/in.csv" -o gpx -F "$2/points.gpx"
}
make_points "$n" "$work/a"

hyperfine --warmup 1 --runs 5 --style none --export-json "$work/times.json" \
  -n "kurovane rows points.gpx" "$cli rows $work/a/points.gpx >/dev/null" \
  -n "gpsbabel gpx -> unicsv" "gpsbabel -i gpx -f $work/a/points.gpx -o unicsv -F - >/dev/null" \
  -n "kurovane export -> .gpx" "$cli export --force --output $work/a/out.gpx $work/a/in.pmf" \
  -n "gpsbabel unicsv,datum=Tokyo -> gpx" "gpsbabel -i unicsv,datum=Tokyo -f $work/a/in.csv -o gpx -F $work/a/babel.gpx"

# Medians of wall time, and CPU time (user + system), which a busy machine disturbs far less.
/usr/bin/python3 - "$work/times.json" <<'PY'
import json, statistics, sys
for r in json.load(open(sys.argv[1]))["results"]:
    cpu = statistics.median(u + s for u, s in zip(r["user"], r["system"])) if "user" in r and isinstance(r["user"], list) else r["user"] + r["system"]
    print(f'{r["command"]:38} median {r["median"]:7.3f} s wall {cpu:7.3f} s cpu')
PY

make_points "$((4 * n))" "$work/b"
peak() { /usr/bin/time -f "%M" -o "$work/kib" "$@" >/dev/null 2>&1; cat "$work/kib"; }
for set in a b; do
  count=$(grep -c "<wpt" "$work/$set/points.gpx")
  printf '%8d points: rows %6d KiB peak, export %6d KiB peak\n' "$count" \
    "$(peak "$cli" rows "$work/$set/points.gpx")" \
    "$(peak "$cli" export --force --output "$work/$set/out.gpx" "$work/$set/in.pmf")"
done
