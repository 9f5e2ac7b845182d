#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Creation of an N-row sheet (default 10,000) with and without the report of each line:
# - create beside create of an earlier build (BASELINE, a kurovane-cli built from the commit before
#   the report came; skipped without it): what keeping each line's result costs a run that writes
#   no report;
# - create --report beside create.
#   bench/create_report.sh [N] [BASELINE]      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
n=${1:-10000}
baseline=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_sheet "$n" "$work/sheet.csv"
build/kurovane-cli create --force "$work/sheet.csv" >/dev/null
if [ -n "$baseline" ]; then
  PREPARE=sync compare "create of $n rows beside the build before the report" \
    "$baseline create --force $work/sheet.csv" \
    "build/kurovane-cli create --force $work/sheet.csv"
fi
PREPARE=sync compare "create --report of $n rows beside create" \
  "build/kurovane-cli create --force $work/sheet.csv" \
  "build/kurovane-cli create --force --report $work/report.csv $work/sheet.csv"
