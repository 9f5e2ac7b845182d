#!/usr/bin/env bash
# Renders the main window (no settings file beside the renderer) part-way through a long export,
# its progress in the strip at the bottom left, into a PNG:
#   scripts/screenshot.sh [FILE.png]   (default docs/window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build --target kurovane-screenshot
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot --running "$out"
echo "$out"
