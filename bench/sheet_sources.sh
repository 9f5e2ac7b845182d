#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process reading of a 65,535 × 11 sheet as .xlsx and .ods (made by LibreOffice from the
# workbook benchmark's .xls book): `kurovane-cli rows` beside xlsx2csv, beside a bare inflate and
# parse of the same worksheet part, and beside LibreOffice's own CSV conversion; hyperfine medians
# in one run per kind, then peak memory.
#   bench/sheet_sources.sh [ROWS]    (after a build of the default preset)
# Needs hyperfine, xlsx2csv, unzip, xmllint (libxml2-utils) and LibreOffice (libreoffice-calc-nogui),
# which the project's own set-up does not install.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-65535}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_book "$rows" "$work/book.xls"
for kind in xlsx ods; do
  soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to "$kind" --outdir "$work" \
    "$work/book.xls" >/dev/null 2>&1
done
ls -l "$work"/book.*
sheet=$(unzip -Z1 "$work/book.xlsx" | grep -m1 '^xl/worksheets/.*\.xml$')
echo "worksheet part: $sheet, $(unzip -p "$work/book.xlsx" "$sheet" | wc -c) bytes inflated;" \
  "shared strings $(unzip -p "$work/book.xlsx" xl/sharedStrings.xml | wc -c) bytes inflated"
cli=$(realpath build/kurovane-cli)

# Medians (and CPU seconds, which a busy machine disturbs far less than wall time) of a run.
medians() {
  /usr/bin/python3 -c '
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    name, median, cpu = r["command"], r["median"], r["user"] + r["system"]
    print(f"{name:32} median {median:7.3f} s wall, user+system {cpu:6.3f} s cpu")
' "$1"
}

hyperfine --warmup 1 --runs 5 --style basic --export-json "$work/xlsx.json" \
  -n "kurovane-cli rows (.xlsx)" "$cli rows $work/book.xlsx >/dev/null" \
  -n "xlsx2csv" "xlsx2csv $work/book.xlsx >/dev/null" \
  -n "unzip -p | xmllint --stream" "unzip -p $work/book.xlsx $sheet | xmllint --stream --noout -"

medians "$work/xlsx.json"

hyperfine --warmup 1 --runs 3 --style basic --export-json "$work/ods.json" \
  -n "kurovane-cli rows (.ods)" "$cli rows $work/book.ods >/dev/null" \
  -n "soffice --convert-to csv" \
  "soffice --headless -env:UserInstallation=file://$work/profile --convert-to csv --outdir $work/csv $work/book.ods >/dev/null 2>&1"
medians "$work/ods.json"

# Peak memory (maximum resident set) of each reader.
for kind in xlsx ods xls; do
  /usr/bin/time -f "kurovane-cli rows (.$kind): %M KiB peak, %e s" "$cli" rows "$work/book.$kind" >/dev/null
done
/usr/bin/time -f "xlsx2csv: %M KiB peak, %e s" xlsx2csv "$work/book.xlsx" >/dev/null
# The two conversions must read alike. (Against the .xls they differ in one column: LibreOffice
# recalculates the book's formula cells, whose stored results the .xls keeps.)
cmp <("$cli" rows "$work/book.xlsx") <("$cli" rows "$work/book.ods") && echo ".xlsx and .ods rows are equal"
