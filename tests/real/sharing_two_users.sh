#!/usr/bin/env bash
# Two Unix users of one group share a roster: two real windows, each run as its own user
# (setpriv, umask 002), add entries in turns. The lock files one user creates carry the data
# file's group and the modes the umask allows, so the other can lock them: every entry once,
# no message. Needs root, to run the windows as other users; without it the check fails.
# Usage: sharing_two_users.sh ZORVEL_SHARING_WINDOW [COUNT]
set -u
driver=$1
count=${2:-15}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
[ "$(id -u)" = 0 ] || fail "not run as root: the two users cannot be made"
command -v setpriv >/dev/null || fail "setpriv is not installed (Debian: util-linux)"
command -v iconv >/dev/null || fail "iconv is not installed"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
group=4720
chmod 755 "$work"
header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
mkdir -p "$work/shared"
chgrp "$group" "$work/shared"
# No set-group-id folder: the new files take the group from the data file, not the folder.
chmod 775 "$work/shared"
printf '%s\r\n' "$header" | iconv -f UTF-8 -t CP932 >"$work/shared/Roster.csv"
chgrp "$group" "$work/shared/Roster.csv"
chmod 664 "$work/shared/Roster.csv"
mkfifo -m 666 "$work/toA" "$work/toB"
for w in A B; do
    uid=$([ "$w" = A ] && echo 4721 || echo 4722)
    mkdir -p "$work/$w/data" "$work/home$w"
    ln -s "$work/shared/Roster.csv" "$work/$w/data/Data.csv"
    chown -R "$uid:$uid" "$work/$w" "$work/home$w"
done
run() {  # USER_ID NAME TURN_IN TURN_OUT ORDER
    HOME="$work/home$2" XDG_RUNTIME_DIR="$work/home$2" timeout 120 \
        setpriv --reuid="$1" --regid="$1" --groups="$group" -- \
        bash -c 'umask 002; exec "$@"' run "$driver" "$work/$2" "$2" "$count" "$3" "$4" "$5"
}
run 4721 A "$work/toA" "$work/toB" second >"$work/A.out" 2>&1 &
pids+=($!)
run 4722 B "$work/toB" "$work/toA" first >"$work/B.out" 2>&1 &
pids+=($!)
ok=0
for p in "${pids[@]}"; do wait "$p" || ok=1; done
pids=()
grep -h "unexpected box\|entries added" "$work/A.out" "$work/B.out"
[ "$ok" = 0 ] || { cat "$work/A.out" "$work/B.out"; fail "a window failed"; }

text=$(iconv -f CP932 -t UTF-8 "$work/shared/Roster.csv") || fail "the file is no Shift_JIS text"
lines=$(printf '%s' "$text" | tr -d '\r' | tail -n +2)
for w in A B; do
    for i in $(seq 1 "$count"); do
        n=$(printf '%s\n' "$lines" | cut -d, -f3 | grep -cx "$w-$i")
        [ "$n" = 1 ] || fail "$w-$i is $n times in the file"
    done
done
[ "$(stat -c %g "$work/shared/Roster.csv.lock")" = "$group" ] || fail "the lock file lost the group"
echo "passed: two users, $((2 * count)) entries, each once"
