#!/usr/bin/env bash
# Builds the Debian package build/kurovane_<version>_amd64.deb from the install rules (CPack) and
# checks it: lintian (errors fail; warnings are shown), the desktop entry and the AppStream
# metadata. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
# Everything but the package's path goes to stderr.
scripts/deps.sh >&2
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build build >&2
rm -f build/kurovane_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/kurovane_*.deb)

desktop-file-validate build/packaging/*.desktop
appstreamcli validate --no-net build/packaging/*.metainfo.xml >&2
lintian --fail-on error --display-info "$deb" >&2
echo "$deb"
