# Sourced by the whole-process benchmarks. compare LABEL PEER PROGRAM times the peer and the program
# (each a command line without shell syntax) in one hyperfine run, alternating warm-ups first, and
# prints the ratio of the medians, program over peer: below 1 the program is faster.
# RUNS (default 15) and WARMUP (default 3) change the number of timed and untimed runs; PREPARE, a
# command run untimed before each run of either.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export LC_ALL=C

compare() {
  local label=$1 peer=$2 program=$3 csv load
  csv=$(mktemp)
  load=$(cut -d' ' -f1 /proc/loadavg)
  hyperfine -N --style basic --warmup "${WARMUP:-3}" --runs "${RUNS:-15}" --export-csv "$csv" \
    ${PREPARE:+--prepare "$PREPARE"} \
    -n peer "$peer" -n program "$program" >&2
  # Columns: command, mean, stddev, median, user, system, min, max (seconds).
  awk -F, -v label="$label" -v load="$load" '
    $1 == "peer" { peer = $4; peerCpu = $5 + $6 }
    $1 == "program" { program = $4; programCpu = $5 + $6 }
    END { printf "%s: program %.1f ms, peer %.1f ms (medians): ratio %.2f (processor time %.2f; load %s)\n",
          label, program * 1000, peer * 1000, program / peer, programCpu / peerCpu, load }' "$csv"
  rm -f "$csv"
}
