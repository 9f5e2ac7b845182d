#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build-package/kurovane_<version>_amd64.deb from the install rules
# (CPack) and checks it: lintian --pedantic (an error, a warning or a hardening tag fails), the
# desktop entry and the AppStream metadata. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
# Everything but the package's path goes to stderr.
scripts/deps.sh package >&2

# A folder of its own, built as Debian builds its packages: dpkg-buildflags' flags with every
# hardening feature (fortify, stack protector, relro, bindnow), the build type adding none.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DKUROVANE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build-package >&2
rm -f build-package/kurovane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/kurovane_*.deb)

desktop-file-validate build-package/packaging/*.desktop >&2
appstreamcli validate --pedantic --no-net build-package/packaging/*.metainfo.xml >&2
report=$(lintian --pedantic --display-info "$deb") || { echo "$report" >&2; exit 1; }
if [ -n "$report" ]; then
  echo "$report" >&2
  if grep -qE '^[EW]: |hardening-' <<<"$report"; then
    echo "lintian: errors, warnings or hardening tags above" >&2
    exit 1
  fi
fi
echo "$deb"
