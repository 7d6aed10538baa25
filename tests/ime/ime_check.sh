#!/usr/bin/env bash
# The input method switched per field, checked with a real one: a virtual display, a session
# bus, Fcitx 5 with Mozc, and the program from a fresh program folder. Keys are typed with
# xdotool as a user would type them, without touching the input method: readings into the kana,
# name and address fields (Japanese input must be on there), digits into the postal code, phone
# and birthdate fields (it must be off), then 追加. The entry that arrives in data/Data.csv shows
# what each field received. Fields that start in direct input still let the user open the input
# method with the usual key (Ctrl+Space): a name searched for in kanji, an era birthdate.
#
#   bash tests/ime/ime_check.sh [BUILD_DIR]
#
# Mozc refuses to run as root: run as root, the check runs as the unprivileged user
# "zorvel-ime", created when missing. Needs the Debian packages xvfb, fcitx5, fcitx5-mozc,
# fcitx5-frontend-qt6, xdotool and dbus; without them it reports a skip (exit code 77).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
USER_NAME=zorvel-ime

for tool in Xvfb fcitx5 xdotool dbus-run-session dbus-send iconv; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -e /usr/share/fcitx5/inputmethod/mozc.conf ] || { echo "skipped: fcitx5-mozc is not installed"; exit 77; }
compgen -G '/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5*' >/dev/null ||
    { echo "skipped: fcitx5-frontend-qt6 is not installed"; exit 77; }

if [ "$(id -u)" = 0 ]; then
    id "$USER_NAME" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$USER_NAME"
    # The X server of an unprivileged user needs the socket folder to exist already.
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    work="$(mktemp -d /tmp/zorvel-ime.XXXXXX)"
    trap 'rm -rf "$work"' EXIT
    install -m 755 "$BUILD/zorvel" "$work/zorvel"
    [ -f "$BUILD/postal.dat" ] && install -m 644 "$BUILD/postal.dat" "$work/postal.dat"
    install -m 755 "$BUILD/tests/zorvel-scenario" "$work/zorvel-scenario"
    install -m 644 "$ROOT/tests/ime/positions.scn" "$work/positions.scn"
    install -m 755 "${BASH_SOURCE[0]}" "$work/ime_check.sh"
    chown -R "$USER_NAME" "$work"
    chmod 755 "$work"
    runuser -u "$USER_NAME" -- env -i PATH="$PATH" ZORVEL_IME_WORK="$work" \
        bash "$work/ime_check.sh" "$work"
    exit $?
fi

if [ -z "${ZORVEL_IME_WORK:-}" ]; then
    work="$(mktemp -d /tmp/zorvel-ime.XXXXXX)"
    trap 'rm -rf "$work"' EXIT
    install -m 755 "$BUILD/zorvel" "$work/zorvel"
    [ -f "$BUILD/postal.dat" ] && install -m 644 "$BUILD/postal.dat" "$work/postal.dat"
    install -m 755 "$BUILD/tests/zorvel-scenario" "$work/zorvel-scenario"
    install -m 644 "$ROOT/tests/ime/positions.scn" "$work/positions.scn"
    export ZORVEL_IME_WORK="$work"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${ZORVEL_IME_INNER:-}" ]; then
    exec env ZORVEL_IME_INNER=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$BUILD"
fi

# --- inside a private session bus, as an unprivileged user ---
work="$ZORVEL_IME_WORK"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR" "$work/program"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$work/zorvel" "$work/program/zorvel"

# One input-method group: the keyboard, and Mozc as the input method that "on" switches to.
cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE

pids=()
# Mozc's server detaches from Fcitx 5: the one this check starts is ended by its id at the end,
# one that ran before is left alone.
mozc_servers() { command -v pgrep >/dev/null && pgrep -u "$(id -u)" -x mozc_server || true; }
servers_before=" $(mozc_servers | tr '\n' ' ') "
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in $(mozc_servers); do
        case "$servers_before" in *" $p "*) ;; *) kill "$p" 2>/dev/null || true ;; esac
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "no free display number"; exit 1; }
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

fcitx5 --disable=wayland,xim,ibusfrontend >"$work/fcitx5.log" 2>&1 &
pids+=($!)
has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 100); do has_owner org.fcitx.Fcitx5 && break; sleep 0.1; done
has_owner org.fcitx.Fcitx5 || { echo "Fcitx 5 did not start"; cat "$work/fcitx5.log"; exit 1; }

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx LANG=C.UTF-8
"$work/program/zorvel" >"$work/zorvel.log" 2>&1 &
pids+=($!)
wid="$(timeout 30 xdotool search --sync --name 'Zorvel List' | head -1)"
[ -n "$wid" ] || { echo "the window did not appear"; exit 1; }
xdotool mousemove --window "$wid" 5 5
xdotool windowfocus --sync "$wid" || true
sleep 1.5  # the input-method connection of the window settles

key() { xdotool key --delay 120 "$@"; sleep 0.4; }
type_text() { xdotool type --delay 120 "$1"; sleep 0.4; }
# start_window FOLDER TITLE: ends the windows started so far, so that the keys go to the new
# one, then starts the program of $work/FOLDER titled TITLE and waits for its window (wid).
start_window() {
    for p in "${pids[@]}"; do
        case "$(readlink "/proc/$p/exe" 2>/dev/null)" in "$work"/*/zorvel) kill "$p" ;; esac
    done
    sleep 0.5
    printf '[Window]\r\nTitle=%s\r\n' "$2" >"$work/$1/zorvel.ini"
    "$work/$1/zorvel" >"$work/zorvel-$1.log" 2>&1 &
    pids+=($!)
    wid="$(timeout 30 xdotool search --sync --name "$2" | head -1)"
    [ -n "$wid" ] || { echo "the window $2 did not appear"; exit 1; }
    xdotool mousemove --window "$wid" 5 5
    xdotool windowfocus --sync "$wid" || true
    sleep 1.5
}

# Tab order: kana, name, postal code, address, phone, birthdate, 追加.
type_text yamada; key Return           # kana: Japanese input, committed with Enter
key Tab; type_text tarou; key Return   # name: the kana prefill selected, overtyped in Japanese
key Tab; type_text 1000005             # postal code: direct input
key Tab; type_text marunouchi; key Return  # address: the postal code prefill overtyped
key Tab; type_text 0312345678          # phone: direct input
key Tab; type_text S50.1.1             # birthdate: direct input
key Tab; key Return                    # 追加
sleep 1

data="$work/program/data/Data.csv"
[ -s "$data" ] || { echo "no data file written"; cat "$work/zorvel.log"; exit 1; }
line="$(iconv -f CP932 -t UTF-8 "$data" | tr -d '\r' | sed -n 2p)"
echo "entry: $line"
IFS=, read -r -a f <<<"$line"
status=0
check() {  # field number (from 1), expected text, what it shows
    local got="${f[$(($1 - 1))]:-}"
    if [ "$got" = "$2" ]; then
        echo "ok   $3: $got"
    else
        echo "FAIL $3: got [$got], expected [$2]"
        status=1
    fi
}
check 3 "やまだ" "kana field, Japanese input on at start-up"
check 2 "たろう" "name field, Japanese input on"
check 4 "100-0005" "postal code field, direct input"
check 5 "まるのうち" "address field, Japanese input on again after the postal code"
check 6 "0312345678" "phone field, direct input (half-width digits)"
check 8 "S50.1.1" "birthdate field, direct input"
check 9 "1975/01/01" "birthdate read"
# --- What Mozc types in its JIS forms reaches the data file as code page 932 holds it ---
# After 追加 the focus is back in the kana field. "1-2-3" into the address with Japanese input on
# (Mozc writes full-width digits with the minus sign U+2212 between them) and "~" into remark 1
# (the wave dash U+301C), then 追加 again: neither may arrive as "?".
key Tab; key Tab; key Tab                        # name, postal code, address
type_text 1-2-3; key Return                      # address: Japanese input, committed with Enter
key Tab; key Tab; key Tab                        # phone, birthdate, 追加
for _ in 1 2 3 4 5 6; do key Tab; done           # e-mail, the four no-contact boxes, remark 1
type_text '~'; key Return                        # remark 1: Japanese input
for _ in 1 2 3 4 5 6; do key shift+Tab; done     # back to 追加
key Return
sleep 1
line="$(iconv -f CP932 -t UTF-8 "$data" | tr -d '\r' | sed -n 3p)"
echo "entry: $line"
IFS=, read -r -a f <<<"$line"
check 5 "１－２－３" "address typed with Japanese input, minus signs stored as 全角 hyphens"
check 17 "～" "remark typed with Japanese input, wave dash stored as 全角 tilde"
case "$line" in
    *'?'*) echo "FAIL a character of the entry was stored as \"?\""; status=1 ;;
    '') echo "FAIL no second entry written (a message box, such as the one naming characters stored as \"?\", holds the window)"; status=1 ;;
esac

# --- The address from the program's postal-code dictionary ---
# A second program folder with the dictionary beside the program (the first has none, so the
# address there got the postal code to overtype). The postal code typed, Tab into the address:
# it is filled from the dictionary with the caret at its end and Japanese input on, and the
# house number typed there follows it.
if [ -f "$work/postal.dat" ]; then
    mkdir -p "$work/postal"
    cp "$work/zorvel" "$work/postal.dat" "$work/postal/"
    start_window postal 'Postal Check'
    type_text suzuki; key Return            # kana
    key Tab; key Tab; type_text 1000005     # name, then the postal code
    # Address: the house number after the filled town. Only digits: Mozc gives "-" as a minus
    # sign that code page 932 lacks.
    key Tab; type_text 12; key Return
    key Tab; key Tab; key Tab; key Return   # phone, birthdate, 追加
    sleep 1
    # A code of two towns: the list under the field, the second town chosen with Down, Down and
    # Enter, then the house number in Japanese input (the list must leave the keys to it).
    type_text tanaka; key Return
    key Tab; key Tab; type_text 0110951
    key Tab; key Down; key Down; key Return; type_text 12; key Return
    key Tab; key Tab; key Tab; key Return
    sleep 1
    data="$work/postal/data/Data.csv"
    [ -s "$data" ] || { echo "no data file written"; cat "$work/zorvel-postal.log"; exit 1; }
    for n in 2 3; do
        line="$(iconv -f CP932 -t UTF-8 "$data" | tr -d '\r' | sed -n "${n}p")"
        echo "entry: $line"
        IFS=, read -r -a f <<<"$line"
        # The input method may give the digits full-width; compared in one form.
        f[4]="$(printf '%s' "${f[4]:-}" | sed 's/１/1/g; s/２/2/g')"
        if [ "$n" = 2 ]; then
            check 4 "100-0005" "postal code, second window"
            check 5 "東京都千代田区丸の内12" "address from the postal-code dictionary, house number typed"
        else
            check 5 "秋田県秋田市土崎港古川町12" "town chosen from the list, house number typed"
        fi
    done
else
    echo "FAIL the postal-code dictionary postal.dat is not in the build folder"
    status=1
fi

# --- Direct-input fields: closed, not refused ---
# A third program folder whose roster holds 鈴木 and 山田. The search box and the birthdate
# field start in direct input; there the user opens Mozc with Ctrl+Space, types the reading and
# converts it: "やまだ" becomes 山田 and Enter finds the entry; in the birthdate field
# "昭和50年1月1日" is typed, and 更新 writes it with the date it was read as (the age's source).
# Where to click comes from the same window on the same display and fonts.
declare -A at
while read -r word name x y; do
    [ "$word" = position ] && at[$name]="$x $y"
done < <(QT_QPA_PLATFORM=xcb QT_IM_MODULE= "$work/zorvel-scenario" "$work/positions.scn" 2>/dev/null)
for name in 1036 1008 1023; do
    [ -n "${at[$name]:-}" ] || { echo "FAIL no position for $name"; exit 1; }
done
mkdir -p "$work/direct/data"
cp "$work/zorvel" "$work/direct/"
{
    printf '%s\r\n' 'No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
    printf '%s\r\n' 'No.0001,鈴木　一郎,すずき　いちろう,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/10 10:00:00,不明,1,,,,,,'
    printf '%s\r\n' 'No.0002,山田　花子,やまだ　はなこ,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/10 10:00:00,不明,1,,,,,,'
} | iconv -f UTF-8 -t CP932 >"$work/direct/data/Data.csv"
start_window direct 'Direct Check'
click_at() { xdotool mousemove --window "$wid" ${at[$1]} click 1; sleep 0.6; }
click_at 1036                                             # 検索: direct input
key ctrl+space; type_text yamada; key space; key Return   # Mozc opened, 山田 converted
key Return                                                # the search
click_at 1008                                             # 生年月日: direct input
key ctrl+space; type_text shouwa50nen1gatu1niti; key space; key Return
click_at 1023                                             # 更新
sleep 1
line="$(iconv -f CP932 -t UTF-8 "$work/direct/data/Data.csv" | tr -d '\r' | sed -n 3p)"
echo "entry: $line"
IFS=, read -r -a f <<<"$line"
# Mozc may give the digits full-width; compared in one form.
f[7]="$(printf '%s' "${f[7]:-}" | sed 'y/０１２３４５６７８９/0123456789/')"
check 2 "山田　花子" "the entry found by 山田, typed in the search box with Mozc opened there"
check 8 "昭和50年1月1日" "era birthdate typed with Mozc opened in the direct-input birthdate field"
check 9 "1975/01/01" "the era birthdate read"

[ "$status" = 0 ] && echo "input method check: ok" || echo "input method check: FAILED"
exit "$status"
