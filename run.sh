#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build build
if [ -x build/kurovane ]; then
  exec build/kurovane "$@"
fi
exec build/kurovane-cli --help
