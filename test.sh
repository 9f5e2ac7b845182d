#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and the tests need, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2
