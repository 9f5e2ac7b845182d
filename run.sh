#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running the window need, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
# The tests stay in the build where GoogleTest is installed (./test.sh installs it).
testing=OFF
dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q 'install ok installed' && testing=ON
cmake --preset default -DBUILD_TESTING="$testing" >/dev/null
cmake --build build
if [ -x build/kurovane ]; then
  exec build/kurovane "$@"
fi
exec build/kurovane-cli --help
