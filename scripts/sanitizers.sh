#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and runs the suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh sanitize
cmake --preset sanitize >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j2
