#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Export of N navi records (default 100,000) beside GPSBabel on the same points in the Tokyo Datum
# (unicsv in): to the sheet with the shift to WGS84 (unicsv out), and to GPX. Both write a file in
# a temporary folder.
#   bench/export_vs_gpsbabel.sh [N]      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
n=${1:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_navi_file "$n" "$work/in.pmf" "$work/in.csv"
compare "export of $n records with --wgs84 beside gpsbabel" \
  "gpsbabel -i unicsv,datum=Tokyo -f $work/in.csv -o unicsv -F $work/babel.csv" \
  "build/kurovane-cli export --force --wgs84 --output $work/out.csv $work/in.pmf"
compare "export of $n records to GPX beside gpsbabel" \
  "gpsbabel -i unicsv,datum=Tokyo -f $work/in.csv -o gpx -F $work/babel.gpx" \
  "build/kurovane-cli export --force --output $work/out.gpx $work/in.pmf"
