# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the whole-process benchmarks. compare LABEL PEER PROGRAM times the peer and the program
# (each a command line without shell syntax) in one hyperfine run and prints the ratio of the
# medians, program over peer: below 1 the program is faster.
# The two take turns in ROUNDS rounds (default 5), each side's median taken over all its runs: run
# all at once, whichever goes second meets the machine as the first left it (a display server that
# has served a hundred windows, a disk still writing), which moved the ratio by a tenth between
# identical programs. RUNS (default 15) is the number of timed runs a side, WARMUP (default 1) the
# untimed ones a side each round; PREPARE, a command run untimed before each run of either.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export LC_ALL=C

compare() {
  local label=$1 peer=$2 program=$3 json load rounds=${ROUNDS:-5} turns=()
  json=$(mktemp)
  load=$(cut -d' ' -f1 /proc/loadavg)
  for ((round = 0; round < rounds; round++)); do
    turns+=(-n peer "$peer" -n program "$program")
  done
  hyperfine -N --style basic --warmup "${WARMUP:-1}" --runs $(((${RUNS:-15} + rounds - 1) / rounds)) \
    --export-json "$json" ${PREPARE:+--prepare "$PREPARE"} "${turns[@]}" >&2
  python3 - "$json" "$label" "$load" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
def side(name):
    runs = [r for r in results if r["command"] == name]
    times = [t for r in runs for t in r["times"]]
    cpu = sum((r["user"] + r["system"]) * len(r["times"]) for r in runs) / len(times)
    return statistics.median(times), cpu
peer, peer_cpu = side("peer")
program, program_cpu = side("program")
print(f"{sys.argv[2]}: program {program * 1000:.1f} ms, peer {peer * 1000:.1f} ms (medians): "
      f"ratio {program / peer:.2f} (processor time {program_cpu / peer_cpu:.2f}; load {sys.argv[3]})")
PY
  rm -f "$json"
}
