#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Creation of one POIX file per row of an N-row sheet (default 10,000), beside a C loop writing N
# files of the created files' mean size into a folder of its own. Both overwrite their files of the
# warm-up runs, as a user creating the same sheet again does. Each run starts with the writes of the
# one before on disk (sync, untimed), as a user's run does: left pending, they land in the next
# run's time, on whichever side runs next.
#   bench/create_vs_plain_files.sh [N]      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
n=${1:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_sheet "$n" "$work/sheet.csv"
build/kurovane-cli create --force "$work/sheet.csv" >/dev/null
size=$(($(cat "$work"/navdatdr/poix/*.poix | wc -c) / n))
mkdir "$work/plain"
PREPARE=sync compare "create of $n files of $size bytes on average beside a plain loop" \
  "build/bench_write_files $n $size $work/plain" \
  "build/kurovane-cli create --force $work/sheet.csv"
