#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every whole-process comparison in turn, their ratios last.
set -euo pipefail
here=$(dirname "$0")
for bench in export_vs_gpsbabel cells_vs_freexl create_vs_plain_files startup_vs_minimal_qt; do
  "$here/$bench.sh" 2>/dev/null
done
