#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the main window (no settings file beside the renderer) part-way through a long export,
# its progress in the strip at the bottom left, into a PNG, the mail settings dialog into a
# second one, and the list of what a sample sheet would make, with its map on plain tiles from the
# local tile server, into a third (the sheet named as a user's, not by its temporary folder):
#   scripts/screenshot.sh [FILE.png [DIALOG.png [LIST.png]]]
#   (default docs/window.png, docs/mail_settings.png, docs/point_list.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
dialog=${2:-docs/mail_settings.png}
list=${3:-docs/point_list.png}
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build --target kurovane-screenshot
mkdir -p "$(dirname "$out")" "$(dirname "$dialog")"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot --running "$out"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot "$dialog" --mail-settings

# The sample sheet: a header, points, and the mistakes the list points out.
work=$(mktemp -d)
exec 3> >(/usr/bin/python3 tests/support/tile_test_server.py --dir "$work" --plain > "$work/port")
trap 'exec 3>&-; rm -rf "$work" build/kurovane-screenshot.ini' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
printf '[Map]\r\nTILES=http://127.0.0.1:%s/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n' "$(cut -d' ' -f2 "$work/port")" \
  > build/kurovane-screenshot.ini
mkdir -p "$work/ドライブ"
printf '%s\r\n' 'W経度,W緯度,名称' '139.767125,35.681236,東京駅' '139.745433,35.658581,東京タワー' \
  '139.810700,35.710063,東京スカイツリー' '東京都庁,139.691706,35.689487' '139.700464,35.689607,新宿駅' \
  '139.701636,,渋谷駅' '139.777254,35.713768,上野駅' > "$work/ドライブ/points.csv"
mkdir -p "$(dirname "$list")"
QT_QPA_PLATFORM=offscreen build/kurovane-screenshot "$list" --point-list "$work/ドライブ/points.csv" \
  /home/driver/ドライブ/points.csv
echo "$out $dialog $list"
