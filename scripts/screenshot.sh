#!/usr/bin/env bash
# Renders the main window as it starts (no settings file beside the renderer) into a PNG:
#   scripts/screenshot.sh [FILE.png]   (default docs/window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build --target kurovane-screenshot
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot "$out"
echo "$out"
