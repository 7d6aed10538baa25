#!/usr/bin/env bash
# The window on real screens under a window manager (openbox on Xvfb): on 1366 × 768 with a
# 40-pixel panel reserved, and on 1920 × 1080 at 150% scaling, the whole window with its frame
# and the main list's scroll bars lies inside the screen's free area; maximised on 1920 × 1080
# at 100% the list shows at least 30 lines. The program itself is checked from outside with
# xwininfo and xprop, the list from inside with the scenario runner on the same display.
# Exit 77 (skipped) without Xvfb, openbox, xdotool or xprop.
# Usage: window_fit.sh ZORVEL ZORVEL_SCENARIO
set -u
zorvel=$1
runner=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
stop_all() {
    # The programs, started in subshells, left their process ids in files.
    for f in "$work"/*.pid; do [ -e "$f" ] && pids+=("$(cat "$f")") && rm -f "$f"; done
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

source "$here/display.sh"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_AUTO_SCREEN_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# desktop WIDTHxHEIGHT PANEL: Xvfb with openbox, which keeps PANEL pixels at the bottom free
# as a panel does (they leave the work area).
desktop() {
    rm -f "$work/display"
    start_display "$1" || { fail "Xvfb did not start"; return 1; }
    pids+=("$xvfb_pid")
    sed "s#<bottom>0</bottom>#<bottom>$2</bottom>#" /etc/xdg/openbox/rc.xml >"$work/rc.xml"
    openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start"
    return 1
}

# The work area: x y width height.
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }

# program NAME INI: starts the program in a folder of its own with these settings and prints
# its window's id once the window manager has framed it.
program() {
    mkdir -p "$work/$1"
    cp "$zorvel" "$work/$1/zorvel"
    printf '[Window]\r\nTitle=%s\r\n%s' "$1" "$2" >"$work/$1/zorvel.ini"
    (cd "$work/$1" && exec ./zorvel) >"$work/$1.out" 2>&1 &
    echo $! >"$work/$1.pid"
    local id
    id=$(timeout 30 xdotool search --sync --name "^$1\$" | head -n1)
    [ -n "$id" ] || { fail "the window of $1 did not appear"; return 1; }
    for _ in $(seq 50); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
        sleep 0.1
    done
    sleep 1  # the window's own fit after the frame is known
    echo "$id"
}

# check_inside ID WHAT: the window's frame lies inside the work area.
check_inside() {
    local x y w h l r t b ax ay aw ah
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r ax ay aw ah < <(work_area)
    echo "$2: inner $x,$y ${w}x$h, frame $l $r $t $b, work area $ax,$ay ${aw}x$ah"
    if [ $((x - l)) -lt "$ax" ] || [ $((y - t)) -lt "$ay" ] ||
        [ $((x + w + r)) -gt $((ax + aw)) ] || [ $((y + h + b)) -gt $((ay + ah)) ]; then
        fail "$2: the window is not inside the work area"
    fi
}

# The runner's window on the same display, with the desktop's own screens.
run_scenario() {
    "$runner" "$1" >"$work/runner.out" 2>/dev/null || fail "$(cat "$work/runner.out")"
    grep -h '^onscreen\|passed\|FAILED' "$work/runner.out"
}

cat >"$work/fit.scn" <<'SCN'
screen real
start
expect onscreen
SCN
cat >"$work/maximized.scn" <<'SCN'
screen real
start
maximize
expect maximized yes
expect listrows 30 200
expect onscreen
restore
expect maximized no
expect size 1272 744
SCN

# 1366 × 768, 40 pixels kept free for a panel.
if desktop 1366x768 40; then
    id=$(program Laptop '') && check_inside "$id" "1366x768 with a panel"
    run_scenario "$work/fit.scn"
    # A size stored on a larger screen is shrunk; a position off every screen is ignored.
    id=$(program Stored $'Left=3000\r\nTop=2000\r\nWidth=1800\r\nHeight=1000\r\n') &&
        check_inside "$id" "1366x768, stored size and position from a larger screen"
fi
stop_all

# 1920 × 1080 at 150%.
if desktop 1920x1080 0; then
    export QT_SCALE_FACTOR=1.5
    id=$(program Scaled '') && check_inside "$id" "1920x1080 at 150%"
    run_scenario "$work/fit.scn"
    unset QT_SCALE_FACTOR
fi
stop_all

# 1920 × 1080 at 100%, maximised by the window manager, and started maximised.
if desktop 1920x1080 0; then
    run_scenario "$work/maximized.scn"
    id=$(program Maximized $'Maximized=ON\r\n') && check_inside "$id" "started maximised"
    if [ -n "${id:-}" ] && ! xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED_VERT; then
        fail "the window did not start maximised"
    fi
    # The user resizes the window, maximises it with a double click on its caption bar and
    # closes it with Alt+F4: the settings keep the size from before maximising.
    if id=$(program Kept ''); then
        actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
        for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
            grep -q "_NET_WM_ACTION_$action" <<<"$actions" ||
                fail "the window manager does not offer $action"
        done
        xdotool windowsize "$id" 1500 900
        sleep 1
        read -r fx fy < <(xwininfo -id "$id" | awk '/Absolute upper-left/ {printf "%s ", $4}')
        read -r _ _ top _ < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        xdotool mousemove $((fx + 300)) $((fy - top / 2)) click --repeat 2 --delay 80 1
        for _ in $(seq 50); do
            xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED_VERT && break
            sleep 0.1
        done
        xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED_VERT ||
            fail "the double click did not maximise the window"
        sleep 0.5
        xdotool key --window "$id" alt+F4
        pid=$(cat "$work/Kept.pid")
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not close the window"
        ini=$(tr -d '\r' <"$work/Kept/zorvel.ini")
        echo "kept: $(echo "$ini" | tr '\n' ' ')"
        for key in Width=1500 Height=900 Maximized=ON; do
            grep -qx "$key" <<<"$ini" || fail "the settings do not keep $key"
        done
    fi
fi
stop_all

[ "$failures" = 0 ] && echo "passed" || exit 1
