#!/usr/bin/env bash
# A backup copied slowly over the shared file, in place (as cp does: cut to nothing, then
# written part by part over 3 seconds), while two real windows add entries: the windows never
# take the half-written file in, and every initial entry and every add is afterwards in the
# shared file or in a copy kept aside beside it that the window told of. Five runs.
# Usage: sharing_slow_copy.sh ZORVEL_SHARING_WINDOW [RUNS]
set -u
driver=$1
runs=${2:-5}
adds=10
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/work.sh"
command -v iconv >/dev/null || fail "iconv is not installed"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
python3 - "$work/initial.csv" "$header" <<'PY' || fail "no roster written"
import sys
line = "No.%04d,初%d,はつ,,東京都千代田区,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 10:00:00,○,2,,,,,,\r\n"
with open(sys.argv[1], "wb") as f:
    f.write((sys.argv[2] + "\r\n").encode("cp932"))
    f.write("".join(line % (i, i) for i in range(1, 9001)).encode("cp932"))
PY

for run in $(seq 1 "$runs"); do
    rm -rf "$work/shared" "$work/A" "$work/B"
    mkdir -p "$work/shared" "$work/A/data" "$work/B/data"
    cp "$work/initial.csv" "$work/shared/Roster.csv"
    ln -s "$work/shared/Roster.csv" "$work/A/data/Data.csv"
    ln -s "$work/shared/Roster.csv" "$work/B/data/Data.csv"
    timeout 60 "$driver" "$work/A" A "$adds" - - first together 300 >"$work/A.out" 2>&1 &
    a=$!
    timeout 60 "$driver" "$work/B" B "$adds" - - first together 300 >"$work/B.out" 2>&1 &
    b=$!
    pids=("$a" "$b")
    sleep 1.5
    # The slow copy, in place.
    python3 - "$work/initial.csv" "$work/shared/Roster.csv" <<'PY'
import sys, time
data = open(sys.argv[1], "rb").read()
with open(sys.argv[2], "wb") as f:
    step = len(data) // 30 + 1
    for i in range(0, len(data), step):
        f.write(data[i:i + step])
        f.flush()
        time.sleep(0.1)
PY
    ok=0
    wait "$a" || ok=1
    wait "$b" || ok=1
    pids=()
    grep -h "unexpected box\|entries added" "$work/A.out" "$work/B.out" | sed 's/^/  /'
    [ "$ok" = 0 ] || fail "run $run: a window failed"
    # Every name in the file or in a kept copy beside it.
    names=$(for f in "$work/shared"/*.csv; do iconv -f CP932 -t UTF-8 "$f"; done | tr -d '\r' |
        cut -d, -f2,3 | sort -u)
    { seq -f '初%g,はつ' 1 9000; for w in A B; do seq -f ",$w-%g" 1 "$adds"; done; } | sort >"$work/want"
    printf '%s\n' "$names" | comm -23 "$work/want" - >"$work/lost"
    missing=$(wc -l <"$work/lost")
    head -5 "$work/lost" | sed 's/^/  lost: /'
    kept=$(ls "$work/shared" | grep -c '_before_\|_unreadable')
    echo "run $run: $missing entries lost, $kept copies kept aside"
    [ "$missing" = 0 ] || fail "run $run: $missing entries lost"
done
echo "passed: $runs slow copies over the shared file, no entry lost"
