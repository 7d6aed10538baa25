#!/usr/bin/env bash
# The real window under Wine on a display (Xvfb), with Qt's windows platform:
# 1. the Windows scenario runner drives tests/windows/real_window.scn: the window starts, an
#    entry typed in Japanese is added and saved, the window is photographed (window.png) and
#    closes, writing the day's backup;
# 2. the program itself, from a program folder with a Japanese name, holding a roster: it shows
#    its window on the display (photographed from the display: windows-window.png), and closes
#    on WM_CLOSE as from its close box, writing the day's backup with the roster's entry.
# The pictures are left in BUILD; docs/windows-window.png is one of them, looked at.
# Usage: check-window.sh BUILD VERSION   (run by scripts/windows.sh)
set -u
build=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
wine="$here/wine.sh"
prefix=${ZORVEL_WINEPREFIX:-${ZORVEL_WINDOWS_CACHE:-/var/cache/zorvel-windows}/wine}
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
for tool in Xvfb xdotool import iconv; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
source "$root/tests/real/display.sh"
start_display 1366x768 || { echo "FAILED: Xvfb did not start"; exit 1; }

# 1. The scenario on the real window.
rm -f "$build/window.png"
if (cd "$build" && timeout 300 "$wine" ./zorvel-scenario.exe -platform windows \
    "$root/tests/windows/real_window.scn") >"$build/real-window.log" 2>&1 &&
    grep -q ': passed' "$build/real-window.log"; then
    [ -s "$build/window.png" ] || fail "the scenario took no picture of the window"
else
    cat "$build/real-window.log"
    fail "the scenario on the real window"
fi

# 2. The program from a folder with a Japanese name, holding one entry.
profile=$(WINEPREFIX=$prefix winepath -u "$("$wine" cmd /c echo %USERPROFILE% | tr -d '\r')" | tr -d '\r')
folder="$profile/名簿テスト"
rm -rf "$folder"
cp -r "$build/package/ZorvelList" "$folder"
mkdir -p "$folder/data"
entry='No.0001,山田　花子,やまだ　はなこ,100-0014,東京都千代田区永田町１－７－１,03-0000-0000,,,    /  /  ,OFF,OFF,OFF,OFF,2024/03/05 09:00:00,○,2,,,,,,'
{
    printf 'No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３\r\n'
    printf '%s\r\n' "$entry"
} | iconv -f UTF-8 -t CP932 >"$folder/data/Data.csv"
"$wine" "$folder/zorvel.exe" >"$build/real-program.log" 2>&1 &
program=$!
window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name 'Zorvel List' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    fail "the program showed no window (see $build/real-program.log)"
else
    sleep 3  # drawn
    import -window root "$build/windows-window.png" || fail "no picture of the display"
    "$wine" taskkill /IM zorvel.exe >/dev/null 2>&1  # WM_CLOSE, as the close box sends
    for _ in $(seq 600); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program" 2>/dev/null; then
        fail "the program did not close on WM_CLOSE"
        "$wine" taskkill /F /IM zorvel.exe >/dev/null 2>&1
    fi
    backup=$(ls "$folder/data/backup/"DataBk*.csv 2>/dev/null | head -1)
    if [ -z "$backup" ]; then
        fail "closing wrote no backup"
    elif ! iconv -f CP932 -t UTF-8 "$backup" | tr -d '\r' | grep -qxF "$entry"; then
        fail "the backup does not hold the roster's entry"
    fi
fi
wait "$program" 2>/dev/null
rm -rf "$folder"
[ "$failures" -eq 0 ] && echo "real window: scenario, start, picture, close with backup"
exit $((failures > 0))
