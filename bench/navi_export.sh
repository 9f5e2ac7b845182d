#!/usr/bin/env bash
# Whole-process export of N navi records (default 1,000,000) with and without the datum shift,
# beside GPSBabel shifting the same points from the Tokyo Datum (unicsv in, unicsv out).
#   bench/navi_export.sh [N]      (after a build of the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench_make_navi_file "$n" "$work/in.pmf" "$work/in.csv"

# Rates are per CPU second (user + system), which a busy machine disturbs far less than wall time.
measure() { # label, command...
  local label=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1
  read -r wall user sys kib <"$work/time"
  local cpu
  cpu=$(echo "$user + $sys" | bc -l)
  printf '%-26s %7.2f s wall %7.2f s cpu %11.0f points/cpu-s %8d KiB peak\n' \
    "$label" "$wall" "$cpu" "$(echo "$n / $cpu" | bc -l)" "$kib"
}
measure "kurovane export (Tokyo)" build/kurovane-cli export --force --output "$work/out" "$work/in.pmf"
measure "kurovane export --wgs84" build/kurovane-cli export --force --wgs84 --output "$work/out" "$work/in.pmf"
measure "gpsbabel datum=Tokyo" gpsbabel -i unicsv,datum=Tokyo -f "$work/in.csv" -o unicsv -F "$work/babel.csv"
