#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the main window (no settings file beside the renderer) part-way through a long export,
# its progress in the strip at the bottom left, into a PNG, and the mail settings dialog into a
# second one:
#   scripts/screenshot.sh [FILE.png [DIALOG.png]]   (default docs/window.png, docs/mail_settings.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
dialog=${2:-docs/mail_settings.png}
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build --target kurovane-screenshot
mkdir -p "$(dirname "$out")" "$(dirname "$dialog")"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot --running "$out"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot "$dialog" --mail-settings
echo "$out $dialog"
