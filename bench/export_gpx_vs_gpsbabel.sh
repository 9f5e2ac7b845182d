#!/usr/bin/env bash
# Export of N navi records (default 100,000) to GPX, beside GPSBabel writing GPX from the same points
# in the Tokyo Datum (unicsv in). Both shift every point to WGS84 and write a file in a temporary
# folder.
#   bench/export_gpx_vs_gpsbabel.sh [N]      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
n=${1:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_navi_file "$n" "$work/in.pmf" "$work/in.csv"
compare "export of $n records to GPX beside gpsbabel" \
  "gpsbabel -i unicsv,datum=Tokyo -f $work/in.csv -o gpx -F $work/babel.gpx" \
  "build/kurovane-cli export --force --output $work/out.gpx $work/in.pmf"
