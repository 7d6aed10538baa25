#!/usr/bin/env bash
# The installer under Wine: a silent install to %LOCALAPPDATA%\Programs\ZorvelList with its
# shortcuts and uninstaller, the program started from there, Program Files refused, an upgrade
# over a roster that leaves the roster and settings as they were, and an uninstall that removes
# the program and keeps data\, log\ and zorvel.ini.
# Usage: check-installer.sh BUILD VERSION   (run by scripts/windows.sh)
set -u
build=$1
version=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine="$here/wine.sh"
setup="$build/ZorvelList-$version-setup.exe"
prefix=${ZORVEL_WINEPREFIX:-${ZORVEL_WINDOWS_CACHE:-/var/cache/zorvel-windows}/wine}
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The Windows folders of the Wine prefix, as Linux paths.
unix_path() { WINEPREFIX=$prefix winepath -u "$1" 2>/dev/null | tr -d '\r'; }
appdata=$(unix_path "$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
installed="$appdata/Programs/ZorvelList"
desktop=$(unix_path "$("$wine" cmd /c echo %USERPROFILE% | tr -d '\r')")/Desktop
programfiles=$(unix_path 'C:\Program Files')
[ -d "$appdata" ] || { fail "no %LOCALAPPDATA% in the Wine prefix ($appdata)"; exit 1; }

# A clean start: no earlier installation.
rm -rf "$installed" "$programfiles/ZorvelList"

# 1. Silent install.
"$wine" "$setup" /S || fail "the silent install ended with $?"
for f in zorvel.exe manual.pdf postal.dat uninstall.exe Qt6Core.dll platforms/qwindows.dll; do
    [ -f "$installed/$f" ] || fail "not installed: $f"
done
[ -f "$desktop/Zorvel List.lnk" ] || fail "no desktop shortcut"
find "$appdata/../Roaming/Microsoft/Windows/Start Menu" -name 'Zorvel List.lnk' 2>/dev/null |
    grep -q . || fail "no Start-menu shortcut"

# 2. The installed program starts (offscreen) and makes its data folder beside itself.
"$wine" "$installed/zorvel.exe" -platform offscreen >"$build/installed-start.log" 2>&1 &
started=$!
for _ in $(seq 600); do [ -d "$installed/data" ] && break; sleep 0.1; done
[ -d "$installed/data" ] || fail "the installed program made no data folder"
kill -0 "$started" 2>/dev/null || fail "the installed program ended at once (see $build/installed-start.log)"
"$wine" taskkill /F /IM zorvel.exe >/dev/null 2>&1
wait "$started" 2>/dev/null
rm -rf "$installed/data"

# 3. Program Files is refused, with exit code 2 and nothing written there.
# Through cmd: NSIS takes /D= only unquoted, and Wine quotes an argument with a space.
"$wine" cmd /c "$("$wine" winepath -w "$setup" | tr -d '\r') /S /D=C:\Program Files\ZorvelList"
status=$?
[ "$status" = 2 ] || fail "installing into Program Files ended with $status, not 2"
[ ! -e "$programfiles/ZorvelList/zorvel.exe" ] || fail "the program was put into Program Files"

# 4. Upgrade over a roster: the roster, its backup, the log and the settings stay byte for byte.
mkdir -p "$installed/data/backup" "$installed/log"
printf '\x96\xbc\x91\x4f,test\r\n' >"$installed/data/Data.csv"
printf 'backup\r\n' >"$installed/data/backup/DataBk 1.csv"
printf '[Window]\r\nTitle=Upgrade\r\n' >"$installed/zorvel.ini"
printf 'log\r\n' >"$installed/log/Operation.log"
before=$(cd "$installed" && sha256sum data/Data.csv "data/backup/DataBk 1.csv" zorvel.ini log/Operation.log)
echo stale >"$installed/zorvel.exe"
"$wine" "$setup" /S || fail "the upgrade ended with $?"
after=$(cd "$installed" && sha256sum data/Data.csv "data/backup/DataBk 1.csv" zorvel.ini log/Operation.log)
[ "$before" = "$after" ] || fail "the upgrade changed the user's files"
cmp -s "$installed/zorvel.exe" "$build/package/ZorvelList/zorvel.exe" ||
    fail "the upgrade did not replace the program"

# 5. Uninstall: the program goes, the user's files stay.
"$wine" "$installed/uninstall.exe" /S "_?=$("$wine" winepath -w "$installed" 2>/dev/null | tr -d '\r')" ||
    fail "the uninstaller ended with $?"
for f in zorvel.exe manual.pdf postal.dat Qt6Core.dll platforms/qwindows.dll; do
    [ ! -e "$installed/$f" ] || fail "left by the uninstaller: $f"
done
rm -f "$installed/uninstall.exe"  # run in place, the uninstaller cannot remove itself
after=$(cd "$installed" && sha256sum data/Data.csv "data/backup/DataBk 1.csv" zorvel.ini log/Operation.log 2>&1)
[ "$before" = "$after" ] || fail "the uninstaller removed or changed the user's files"
[ ! -e "$desktop/Zorvel List.lnk" ] || fail "the uninstaller left the desktop shortcut"
rm -rf "$installed"

[ "$failures" -eq 0 ] && echo "installer: install, start, Program Files refused, upgrade, uninstall"
exit $((failures > 0))
