#!/usr/bin/env bash
# Saves of a large shared roster killed with -9, 50 times, at random moments: they leave
# temporary files and lock files beside the shared file. The next start of a window (same
# computer) takes over the lock left behind and removes every temporary file of the data file.
# Usage: sharing_kills.sh ZORVEL_SHARING_STRESS ZORVEL_SHARING_WINDOW [KILLS]
set -u
stress=$1
driver=$2
kills=${3:-50}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/work.sh"
command -v iconv >/dev/null || fail "iconv is not installed"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
mkdir -p "$work/shared" "$work/S/data/backup" "$work/W/data/backup"
# 200,000 entries: each write of the file takes long enough for a kill to land in it.
python3 - "$work/shared/Roster.csv" "$header" <<'PY' || fail "no roster written"
import sys
line = "No.%04d,名前%d,なまえ,,東京都千代田区丸の内一丁目,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 10:00:00,○,2,,,,,,\r\n"
with open(sys.argv[1], "wb") as f:
    f.write((sys.argv[2] + "\r\n").encode("cp932"))
    f.write("".join(line % (i % 10000, i) for i in range(1, 200001)).encode("cp932"))
PY
ln -s "$work/shared/Roster.csv" "$work/S/data/Data.csv"
ln -s "$work/shared/Roster.csv" "$work/W/data/Data.csv"

# Each saver is killed as soon as a temporary file of its own shows (or after 2 seconds).
most=0
for k in $(seq 1 "$kills"); do
    before=$(find "$work/shared" -name '.Roster.csv.zorvel-*' | sort)
    "$stress" saver "$work/S" &
    p=$!
    pids=("$p")
    for _ in $(seq 400); do
        now=$(find "$work/shared" -name '.Roster.csv.zorvel-*' | sort)
        [ -n "$now" ] && [ "$now" != "$before" ] && break
        sleep 0.005
    done
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
    pids=()
    n=$(find "$work/shared" -name '.Roster.csv.zorvel-*' | wc -l)
    [ "$n" -gt "$most" ] && most=$n
done
left=$(find "$work/shared" -name '.Roster.csv.zorvel-*' | wc -l)
echo "$k saves killed: at most $most temporary files at once, $left at the end, lock file left: $([ -e "$work/shared/Roster.csv.saving" ] && echo yes || echo no)"
[ "$left" -gt 0 ] || fail "no kill left a temporary file: the check proves nothing"

# A window starts (and ends) in another program folder of the same computer.
timeout 60 "$driver" "$work/W" STRESS 0 - - first together >"$work/W.out" 2>&1 || { cat "$work/W.out"; fail "the window failed"; }
left=$(find "$work/shared" -name '.Roster.csv.zorvel-*' | wc -l)
[ "$left" = 0 ] || fail "$left temporary files still there after the start"
iconv -f CP932 -t UTF-8 "$work/shared/Roster.csv" >/dev/null || fail "the shared file is no Shift_JIS text"
head -c 3 "$work/shared/Roster.csv" | grep -q 'No.' || fail "the shared file lost its header"
echo "passed: no temporary file left after the start"
