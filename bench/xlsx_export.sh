#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process export of N navi records (default 100,000) to an .xlsx workbook beside the same
# export to the CSV sheet (hyperfine medians in one run), then the workbook export's peak memory
# at several sizes, to show it stays flat in the row count.
#   bench/xlsx_export.sh [N] [RUNS]      (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_navi_file "$n" "$work/in.pmf"

hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  -n csv "build/kurovane-cli export --force --output $work/out.csv $work/in.pmf" \
  -n xlsx "build/kurovane-cli export --force --output $work/out.xlsx $work/in.pmf"
/usr/bin/python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"median csv {r['csv']:.3f} s, xlsx {r['xlsx']:.3f} s, xlsx/csv {r['xlsx'] / r['csv']:.2f}x")
PY
ls -l "$work/out.csv" "$work/out.xlsx" | awk '{print $5, $9}'

# Hyperlink cells (at most 65,530, kept until the file is written) are the only thing held per row.
for rows in 10000 65000 $((n)) $((n * 3)); do
  build/bench_make_navi_file "$rows" "$work/m.pmf"
  /usr/bin/time -f "%M" -o "$work/kib" build/kurovane-cli export --force --output "$work/m.xlsx" "$work/m.pmf" >/dev/null
  printf 'xlsx %8d rows: %6d KiB peak\n' "$rows" "$(cat "$work/kib")"
done
