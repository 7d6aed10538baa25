#!/usr/bin/env bash
# Two real windows of Zorvel List in two program folders whose data/Data.csv link to one file,
# each adding 200 entries in turns. The file must end with all 400, numbered 0001 to 0400.
# Then both edit the same entry, in both orders of saving: the first save stays in the file and
# the second window writes nothing over it (the driver checks each round).
# Usage: sharing_two_windows.sh ZORVEL_SHARING_WINDOW [COUNT]
set -u
driver=$1
count=${2:-200}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/work.sh"
command -v iconv >/dev/null || { echo "skipped: iconv is not installed"; exit 77; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
mkdir -p "$work/shared" "$work/A/data" "$work/B/data"
printf '%s\r\n' "$header" | iconv -f UTF-8 -t CP932 >"$work/shared/Roster.csv"
ln -s "$work/shared/Roster.csv" "$work/A/data/Data.csv"
ln -s "$work/shared/Roster.csv" "$work/B/data/Data.csv"

# run_pair FIRST SECOND COUNT [MODE]: the windows named FIRST and SECOND (in the program folders
# of those names) take turns, FIRST taking the first; fails when either does.
run_pair() {
    rm -f "$work/toA" "$work/toB"
    mkfifo "$work/toA" "$work/toB"
    # Each opens its turn-in pipe for reading first, then its turn-out pipe for writing.
    "$driver" "$work/$1" "$1" "$3" "$work/to$1" "$work/to$2" second ${4:-} >"$work/$1.out" 2>&1 &
    pids+=($!)
    "$driver" "$work/$2" "$2" "$3" "$work/to$2" "$work/to$1" first ${4:-} >"$work/$2.out" 2>&1 &
    pids+=($!)
    local ok=0
    for p in "${pids[@]}"; do wait "$p" || ok=1; done
    pids=()
    cat "$work/$1.out" "$work/$2.out" | grep -v "XDG_RUNTIME_DIR\|propagateSizeHints"
    return "$ok"
}

run_pair A B "$count" || fail "a window failed"

[ -L "$work/A/data/Data.csv" ] && [ -L "$work/B/data/Data.csv" ] || fail "a link was replaced"
check_adds "$work/shared/Roster.csv" "$count" A B
lines=$(iconv -f CP932 -t UTF-8 "$work/shared/Roster.csv" | tr -d '\r' | tail -n +2)
last=$(printf '%s\n' "$lines" | tail -n1 | cut -d, -f1)
[ "$last" = "No.$(printf '%04d' $((2 * count)))" ] || fail "the last number is $last"
echo "passed: $((2 * count)) entries, numbers unique, every entry once"

# The same entry in both windows, 5 rounds with A saving first, then 5 with B saving first.
rounds=5
for order in "A B" "B A"; do
    set -- $order
    run_pair "$1" "$2" "$rounds" same || fail "same entry, $1 saving first"
    first=$(iconv -f CP932 -t UTF-8 "$work/shared/Roster.csv" | tr -d '\r' | sed -n 2p | cut -d, -f17)
    [ "$first" = "remark-$1-$rounds" ] || fail "the entry's remark is $first, expected remark-$1-$rounds"
    echo "passed: same entry, $1 saving first: the first save kept in every round"
done
