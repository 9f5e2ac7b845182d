#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# LibreOffice reads the .xlsx export as a user would see it: converted to CSV, every row shows
# the same texts as the CSV export of the same navi files (without the apostrophes that guard
# formula-like text there) and 地図 in the link column, for hyperlink cells and for rows that
# carry the HYPERLINK formula (here: a name too long for a hyperlink's address).
#   scripts/check_xlsx_libreoffice.sh [KUROVANE_CLI]     exit 77 when soffice is not installed
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/kurovane-cli}
command -v soffice >/dev/null || { echo "soffice not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One record whose name (300 × あ in Shift_JIS) makes the address longer than a hyperlink holds.
/usr/bin/python3 - "$work/long.pmf" <<'PY'
import sys
fields = ["#0"] * 20
fields[3], fields[4] = "#13945123", "#3539291"
fields[12] = "#" + "あ" * 300
open(sys.argv[1], "wb").write(("\t".join(fields) + "\r\n").encode("cp932"))
PY
inputs=(tests/data/export/points.pmf tests/data/export/more.pmf "$work/long.pmf")
for datum in tokyo wgs84; do
  flag=(); [ "$datum" = wgs84 ] && flag=(--wgs84)
  "$cli" export "${flag[@]}" --force --output "$work/$datum.csv" "${inputs[@]}" >/dev/null
  "$cli" export "${flag[@]}" --force --output "$work/$datum.xlsx" "${inputs[@]}" >/dev/null
done
# 44 comma, 34 double quote, 76 UTF-8; a private profile so a running LibreOffice is not disturbed.
soffice -env:UserInstallation="file://$work/profile" --headless \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work/lo" \
  "$work/tokyo.xlsx" "$work/wgs84.xlsx" >/dev/null 2>&1

/usr/bin/python3 - "$work" <<'PY'
import csv, sys
work = sys.argv[1]
failed = False
for datum in ("tokyo", "wgs84"):
    with open(f"{work}/{datum}.csv", encoding="cp932", newline="") as f:
        expected = list(csv.reader(f))
    with open(f"{work}/lo/{datum}.csv", encoding="utf-8", newline="") as f:
        seen = list(csv.reader(f))
    for row in expected[1:]:
        for i in (2, 7, 8, 9):  # name, position, memos: the CSV guards formula-like text
            if row[i].startswith("'"):
                row[i] = row[i][1:]
        row[10] = "地図"
    if seen != expected:
        failed = True
        print(f"{datum}: LibreOffice reads", *seen, "expected", *expected, sep="\n  ")
    else:
        print(f"{datum}: {len(seen) - 1} rows as expected")
sys.exit(1 if failed else 0)
PY
