#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets and runs each for SECONDS (default 60), or only the named ones:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# New inputs land in build-fuzz/corpus/<target>; crashes in fuzz/findings/ (commit the ones that
# matter into fuzz/corpus/<target>/ as regression inputs).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build build-fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p fuzz/findings
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "fuzz/corpus/$t"
  echo "== $t for ${seconds}s"
  "build-fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz/findings/$t-" "build-fuzz/corpus/$t" "fuzz/corpus/$t" 2>&1 | tail -n 3
done
