# Sourced by the real checks: a work folder of their own, removed at the end together with the
# processes they started (whose ids they add to pids), and fail.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
# check_adds FILE COUNT NAME...: the data file FILE holds COUNT entries of each NAME ("NAME-1"
# to "NAME-COUNT" as their readings), each once, and no other; their numbers all differ.
check_adds() {
    local file=$1 count=$2 text lines total unique n w i
    shift 2
    text=$(iconv -f CP932 -t UTF-8 "$file") || fail "the file is no Shift_JIS text"
    lines=$(printf '%s' "$text" | tr -d '\r' | tail -n +2)
    total=$(printf '%s\n' "$lines" | grep -c .)
    for w in "$@"; do
        for i in $(seq 1 "$count"); do
            n=$(printf '%s\n' "$lines" | cut -d, -f3 | grep -cx "$w-$i")
            [ "$n" = 1 ] || fail "$w-$i is $n times in the file"
        done
    done
    [ "$total" = $(($# * count)) ] || fail "$total entries in the file, expected $(($# * count))"
    unique=$(printf '%s\n' "$lines" | cut -d, -f1 | sort -u | wc -l)
    [ "$unique" = "$total" ] || fail "only $unique different numbers"
}
