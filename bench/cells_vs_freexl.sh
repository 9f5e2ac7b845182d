#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cells command on the benchmark workbook (ROWS × 11, default 65,535 rows) beside a small C
# program over FreeXL printing the same cell lines; both print to /dev/null.
#   bench/cells_vs_freexl.sh [ROWS]      (after a build of the default preset)
source "$(dirname "$0")/compare.sh"
rows=${1:-65535}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_book "$rows" "$work/book.xls"
compare "cells on $rows x 11 cells beside FreeXL" \
  "build/bench_freexl_cells $work/book.xls" \
  "build/kurovane-cli cells $work/book.xls"
