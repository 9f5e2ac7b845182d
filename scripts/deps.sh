#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages each purpose needs; installs whichever of them are missing.
#   scripts/deps.sh [PURPOSE...]      (default: run)
# Each purpose takes in the one it builds on, so a script names only its own:
#   run            build both programs and start the window            ./run.sh, scripts/screenshot.sh
#   test           run + what the test suite calls                     ./test.sh
#   sanitize       test + clang, its sanitizer runtimes, the symbolizer scripts/sanitizers.sh
#   fuzz           test + clang and libFuzzer                          scripts/fuzz.sh
#   bench          test + the peers and timers of bench/               bench/*.sh, build/bench_*
#   package        run + the tools that pack and check the package     scripts/package.sh
#   package-test   package + what the installed package is used with   scripts/package_test.sh
set -euo pipefail

declare -A BASE=([test]=run [sanitize]=test [fuzz]=test [bench]=test [package]=run [package-test]=package)
declare -A OWN=(
  # The build (cmake brings no build tool of its own), the core libraries and the window: Qt with
  # its Japanese texts, a Japanese font, the keyring; rsvg-convert renders the icon.
  [run]="cmake ninja-build g++ pkg-config librsvg2-bin
         libxml2-dev libcurl4-openssl-dev libzip-dev libxlsxwriter-dev
         qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev fonts-ipafont-gothic qtkeychain-qt6-dev"
  # GoogleTest (its CMake files name GoogleMock's libraries too); the local SMTP server (aiosmtpd,
  # openssl for its certificate); openpyxl, gpxpy, fastkml and gpsbabel read the exports back;
  # xmllint checks POIX files; Xvfb and xdotool see the window's title; a D-Bus session with GNOME
  # keyring holds the keyring test's password; Droid Sans Fallback, a Japanese face with wide kana, is
  # the face the window's texts must still fit.
  [test]="libgtest-dev libgmock-dev python3-aiosmtpd openssl python3-openpyxl python3-gpxpy python3-fastkml
          gpsbabel libxml2-utils xvfb xdotool dbus-daemon gnome-keyring fonts-droid-fallback"
  [sanitize]="clang-14 libclang-rt-14-dev llvm-14"
  [fuzz]="clang-14 libclang-rt-14-dev"
  # hyperfine times the peers (FreeXL, GPSBabel, curl); GNU time measures peak memory; perf
  # profiles. The benchmarks are built once FreeXL, GPSBabel and hyperfine are there.
  [bench]="hyperfine libfreexl-dev curl time linux-perf"
  # CPack's .deb needs dpkg-shlibdeps and file; the checks need lintian, appstreamcli and
  # desktop-file-validate.
  [package]="dpkg-dev file lintian appstream desktop-file-utils"
  # The installed package meets a local SMTP server, an X server, and the MIME database that
  # resolves its file kinds.
  [package-test]="python3-aiosmtpd xvfb xdotool shared-mime-info"
)

packages=()
add() {
  [ -n "${OWN[$1]+set}" ] || { echo "deps.sh: unknown purpose '$1' (run, test, sanitize, fuzz, bench, package, package-test)" >&2; exit 2; }
  [ -z "${BASE[$1]:-}" ] || add "${BASE[$1]}"
  read -r -d '' -a own <<<"${OWN[$1]}" || true
  packages+=("${own[@]}")
}
for purpose in "${@:-run}"; do add "$purpose"; done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
