#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and checks the Debian package (scripts/package.sh: lintian, AppStream, desktop entry),
# installs it on this machine (as root), checks that its manual pages, the README and the desktop
# entry name every command, option and kind of file in the programs' tables, and uses it as
# an ordinary user made for the test would: the companion's version, a creation run whose folder record
# lands in the user's ~/.config/kurovane/kurovane.ini, a mail run from that record to a local SMTP
# server, and the installed window (under Xvfb) showing its exact title and saving its settings
# there on a click of "設定保存". Removes the package and the user afterwards; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package_test.sh installs a package and adds a user: run it as root" >&2; exit 2; }

user=kurovane-pkgtest
version=$(sed -n 's/^project(Kurovane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
IFS=. read -r major minor patch _ <<<"$version"
title="Kurovane  $major.$minor$patch"
export DEBIAN_FRONTEND=noninteractive

remove() {
  apt-get purge -y -q kurovane </dev/null >/dev/null 2>&1 || true
  if id "$user" >/dev/null 2>&1; then
    userdel --force --remove "$user" 2>/dev/null || true
  fi
}
remove # what an interrupted earlier run may have left
trap remove EXIT

scripts/deps.sh package-test
deb=$(scripts/package.sh | tail -1)
apt-get install -y -q "$PWD/$deb" </dev/null >/dev/null

# The words beside the programs against the tables the programs use, as the package build's lists
# tool prints them: each command and option in the companion's manual page and the README; each
# kind's extension in both manual pages and the README, and, by the MIME type the installed
# database gives it, in the desktop entry's MimeType, which is the table's list as it stands. The
# installed pages are the sources with their lists filled in from the tables.
words_fail() { echo "package test: $*" >&2; exit 1; }
lists=build-package/kurovane-package-lists
cli_page=$(zcat /usr/share/man/man1/kurovane-cli.1.gz | sed 's/\\-/-/g')
window_page=$(zcat /usr/share/man/man1/kurovane.1.gz | sed 's/\\-/-/g')
mime_types=";$(sed -n 's/^MimeType=//p' /usr/share/applications/*kurovane*.desktop)"
table_options=$("$lists" options)
commands=$(awk 'NF == 2 { print $1 }' <<<"$table_options" | sort -u)
options=$(awk '{ print $NF }' <<<"$table_options" | sort -u)
kinds=$("$lists" extensions)
if [ -z "$commands" ] || [ -z "$options" ] || [ -z "$kinds" ]; then
  words_fail "no commands, options or kinds in the tables"
fi
for page in kurovane.1 kurovane-cli.1; do
  zcat "/usr/share/man/man1/$page.gz" | cmp -s - <("$lists" manual "packaging/$page") ||
    words_fail "the installed $page is not packaging/$page with the tables' lists"
done
[ "$mime_types" = ";$("$lists" mime-types)" ] ||
  words_fail "the desktop entry's MimeType ${mime_types#;} is not the table's $("$lists" mime-types)"
names() { grep -qwF -- "$2" <<<"$1"; }
readme=$(cat README.md)
for command in $commands; do
  names "$cli_page" "kurovane-cli $command" || words_fail "kurovane-cli(1) does not show kurovane-cli $command"
  names "$readme" "kurovane-cli $command" || words_fail "README.md does not show kurovane-cli $command"
done
for option in $options; do
  names "$cli_page" "$option" || words_fail "kurovane-cli(1) does not name $option"
  names "$readme" "$option" || words_fail "README.md does not name $option"
done
for kind in $kinds; do
  names "$cli_page" "*$kind" || words_fail "kurovane-cli(1) does not list *$kind"
  names "$window_page" "*$kind" || words_fail "kurovane(1) does not list *$kind"
  names "$readme" "$kind" || words_fail "README.md does not name $kind"
  types=$(awk -F: -v glob="*$kind" '$3 == glob { print $2 }' /usr/share/mime/globs2)
  [ -n "$types" ] || words_fail "the MIME database knows no type for *$kind"
  found=
  for type in $types; do [[ "$mime_types" == *";$type;"* ]] && found=1; done
  [ -n "$found" ] || words_fail "the desktop entry's MimeType has none of ${types//$'\n'/ } for *$kind"
done
useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
install -d -o "$user" "$home/sheets"
install -o "$user" -m 644 tests/data/poix/sheet.csv "$home/sheets/sheet.csv"
install -o "$user" -m 644 tests/support/smtp_test_server.py "$home/smtp_test_server.py"

# Everything below runs as the user, with a clean environment as a desktop session would have.
runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 TITLE="$title" \
  VERSION="$version" bash -s <<'USER'
set -euo pipefail
fail() { echo "package test: $*" >&2; exit 1; }
ini="$HOME/.config/kurovane/kurovane.ini"
cd "$HOME"

[ "$(kurovane-cli --version)" = "kurovane-cli $VERSION" ] || fail "kurovane-cli --version"

kurovane-cli create sheets/sheet.csv >/dev/null
[ -f sheets/navdatdr/poix/data001.poix ] || fail "create wrote no POIX file"
grep -q "^DIR=$HOME/sheets" "$ini" || fail "the folder record is not in $ini"

# The mail run finds the files through the record alone, and libcurl through the package's own
# dependency (the programs open it only to send).
mkdir mail
coproc SMTP { /usr/bin/python3 smtp_test_server.py --dir "$HOME/mail"; }
read -r _ port <&"${SMTP[0]}"
kurovane-cli mail --from driver@example.jp --to navi01 --smtp mail.localhost --domain navi.example.jp --port "$port" \
    --range 1-20 >/dev/null
[ -f mail/001.eml ] || fail "no mail arrived"
smtp=$SMTP_PID
eval "exec ${SMTP[1]}>&-" # the server ends when its input closes
wait "$smtp" || true

# The installed window on an X server of its own: its title, then "設定保存" (176,384 75×25)
# and "終　了" (280,384 75×25) clicked at their places.
exec 3>display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill $xvfb ${program:-} 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 display)"
kurovane &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" | head -1)
[ "$(xdotool getwindowname "$window")" = "$TITLE" ] || fail "title '$(xdotool getwindowname "$window")'"
for _ in $(seq 50); do
  grep -q '^\[Conf\]' "$ini" && break
  xdotool mousemove --window "$window" 213 396 click 1
  sleep 0.2
done
grep -q '^\[Conf\]' "$ini" || fail "the window saved no settings in $ini"
grep -q "^DIR=$HOME/sheets" "$ini" || fail "saving the settings lost the folder record"
xdotool mousemove --window "$window" 317 396 click 1
timeout 10 tail --pid="$program" -f /dev/null || fail "the window did not close on 終　了"
USER

[ ! -e /usr/bin/kurovane.ini ] || { echo "package test: settings written beside the installed program" >&2; exit 1; }
echo "package test passed: $deb"
