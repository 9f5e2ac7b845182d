#!/usr/bin/env bash
# The one list of Debian packages the project needs; installs whatever is missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config librsvg2-bin
  # core libraries
  libxml2-dev libcurl4-openssl-dev libzip-dev libxlsxwriter-dev
  # window
  qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev fonts-ipafont-gothic qtkeychain-qt6-dev
  # tests, fuzzing and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  python3-aiosmtpd python3-openpyxl gpsbabel python3-gpxpy python3-fastkml hyperfine libfreexl-dev curl time xvfb xdotool
  linux-perf openssl dbus-daemon gnome-keyring
  # the Debian package: its tools and checks
  dpkg-dev file lintian appstream desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi
