#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Creation from a GPX file of N waypoints (default 100,000; as GPSBabel writes them from a navi
# file's points) beside the same creation by another build (BASELINE, a kurovane-cli): what the
# way from a waypoint's coordinates to its POIX file costs, as a whole process.
#   bench/create_map_file.sh [N] BASELINE      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
n=${1:-100000}
baseline=${2:?a kurovane-cli to compare with}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_navi_file "$n" "$work/in.pmf" "$work/in.csv"
gpsbabel -i unicsv,datum=Tokyo -f "$work/in.csv" -o gpx -F "$work/points.gpx"
build/kurovane-cli create --force "$work/points.gpx" >/dev/null
PREPARE=sync compare "create of $n GPX waypoints beside $baseline" \
  "$baseline create --force $work/points.gpx" \
  "build/kurovane-cli create --force $work/points.gpx"
