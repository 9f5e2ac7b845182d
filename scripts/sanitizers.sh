#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and runs the suite,
# leaks included; then builds the libraries and their tests without the window (Debian's Qt is not
# built for it) with ThreadSanitizer and runs those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh sanitize
# Reports name their frames (llvm-14's symbolizer; the runtimes look for it only under its plain name).
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_SYMBOLIZER_PATH=$symbolizer

cmake --preset sanitize >/dev/null
cmake --build build-sanitize
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$symbolizer
ctest --test-dir build-sanitize --output-on-failure -j2

cmake --preset tsan >/dev/null
cmake --build build-tsan
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:external_symbolizer_path=$symbolizer
ctest --test-dir build-tsan --output-on-failure -j2
