#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program on a D-Bus session of its own with an unlocked GNOME keyring in a scratch home.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home" XDG_RUNTIME_DIR="$home"
dbus-run-session -- sh -c 'printf scratch | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' sh "$@"
