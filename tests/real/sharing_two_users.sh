#!/usr/bin/env bash
# Two Unix users who share files through a group (umask 002, folders of that group): first one
# after the other in one program folder, each adding entries, updating the first entry and
# closing (the backup); then at once, in two program folders whose data files link to one file,
# both editing the same entry. Nothing may be refused for the modes of what the other user made:
# the data file, its lock, temporary files, kept copies, backups, folders.
# Needs root to act as the two users (setpriv); skipped otherwise.
# Usage: sharing_two_users.sh ZORVEL_SHARING_WINDOW
set -u
driver=$1
[ "$(id -u)" = 0 ] || { echo "skipped: acting as two users needs root"; exit 77; }
command -v setpriv >/dev/null || { echo "skipped: setpriv is not installed"; exit 77; }
command -v iconv >/dev/null || { echo "skipped: iconv is not installed"; exit 77; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/work.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

group=4242
users=(4201 4202)
chmod 755 "$work"
# The driver runs from a copy that both users can reach.
cp "$driver" "$work/driver"
chmod 755 "$work/driver"
for u in "${users[@]}"; do
    mkdir -p "$work/home$u" "$work/run$u"
    chown "$u:$group" "$work/home$u" "$work/run$u"
    chmod 700 "$work/run$u"
done
# Runs a command as user $1 of the group, with the umask of people who share files.
as() {
    local u=$1
    shift
    env HOME="$work/home$u" XDG_RUNTIME_DIR="$work/run$u" \
        setpriv --reuid="$u" --regid="$group" --clear-groups \
        sh -c 'umask 002; exec "$@"' sh "$@"
}
shared_folder() {
    mkdir -p "$1"
    chgrp "$group" "$1"
    chmod 2775 "$1"
}
quiet() { grep -v "XDG_RUNTIME_DIR\|propagateSizeHints\|QStandardPaths\|Fontconfig"; }

# One after the other in one program folder, with the operation log on.
shared_folder "$work/prog"
printf '[Log]\r\nOperationLog=ON\r\n' >"$work/prog/zorvel.ini"
chgrp "$group" "$work/prog/zorvel.ini"
chmod 664 "$work/prog/zorvel.ini"
for u in "${users[@]}"; do
    as "$u" "$work/driver" "$work/prog" "U$u" 3 - - second 2>&1 | quiet
    [ "${PIPESTATUS[0]}" = 0 ] || fail "user $u: refused or told something"
done
text=$(iconv -f CP932 -t UTF-8 "$work/prog/data/Data.csv" | tr -d '\r') || fail "no Shift_JIS file"
[ "$(printf '%s\n' "$text" | tail -n +2 | grep -c .)" = 6 ] || fail "not 6 entries: $text"
[ "$(printf '%s\n' "$text" | sed -n 2p | cut -d, -f17)" = "remark-U${users[1]}" ] ||
    fail "the second user's update is not in the file"
for f in "$work/prog/data/Data.csv" "$work/prog/data/backup/"DataBk*.csv "$work/prog/log/"Oplog_*.txt \
    "$work/prog/data" "$work/prog/data/backup" "$work/prog/log"; do
    [ "$(stat -c %g "$f")" = "$group" ] || fail "$f is not of the group"
    [ $(( 0$(stat -c %a "$f") & 020 )) != 0 ] || fail "$f is not writable by the group"
done
grep -q "U${users[1]} PC" <(iconv -f CP932 -t UTF-8 "$work/prog/log/"Oplog_*.txt) ||
    fail "the second user's start is not in the log"
echo "passed: two users one after the other in one program folder"

# At once, each in a program folder of its own, both linked to one data file.
shared_folder "$work/shared"
shared_folder "$work/A"
shared_folder "$work/B"
header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
entry='No.0001,共有,きょうゆう,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 10:00:00,不明,,,,,,,'
as "${users[0]}" sh -c 'printf "%s\r\n%s\r\n" "$1" "$2" | iconv -f UTF-8 -t CP932 >"$3"' sh \
    "$header" "$entry" "$work/shared/Roster.csv"
for w in A B; do
    as "${users[0]}" mkdir "$work/$w/data"
    as "${users[0]}" ln -s "$work/shared/Roster.csv" "$work/$w/data/Data.csv"
done
mkfifo -m 666 "$work/toA" "$work/toB"
as "${users[0]}" "$work/driver" "$work/A" A 3 "$work/toA" "$work/toB" second same >"$work/A.out" 2>&1 &
pids+=($!)
as "${users[1]}" "$work/driver" "$work/B" B 3 "$work/toB" "$work/toA" first same >"$work/B.out" 2>&1 &
pids+=($!)
ok=0
for p in "${pids[@]}"; do wait "$p" || ok=1; done
pids=()
cat "$work/A.out" "$work/B.out" | quiet
[ "$ok" = 0 ] || fail "two users at once on one entry"
echo "passed: two users at once on one entry, the first save kept"
