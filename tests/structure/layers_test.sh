#!/usr/bin/env bash
# The layers, read from the includes: Qt headers only in the Qt front end (ui/), the program's
# main and the checks that drive the real window; each folder includes only the folders below it.
#   ui/  >  app/  >  editing/ tools/ export/ links/ import/  >  roster/  >  platform/
set -u
cd "$(dirname "$0")/../.."
status=0
fail() { echo "$1"; status=1; }

# Lines '#include "folder/..."' of the files under $1 that name one of the folders $2...
includes_of() {
    local dir=$1; shift
    local pattern
    pattern=$(IFS='|'; echo "$*")
    grep -rnE "^#include \"($pattern)/" "$dir" --include='*.cpp' --include='*.h' 2>/dev/null
}

qt=$(grep -rlE '^#include\s*<Q[A-Za-z]' app roster editing tools export links import platform \
     --include='*.cpp' --include='*.h' | grep -v '^app/main\.cpp$')
[ -z "$qt" ] || fail "Qt headers outside the front end: $qt"

hits=$(includes_of platform app roster editing tools export links import ui)
[ -z "$hits" ] || fail "platform/ includes a layer above it:
$hits"
hits=$(includes_of roster app editing tools export links import ui)
[ -z "$hits" ] || fail "roster/ includes a layer above it:
$hits"
for sub in editing tools export links import; do
    hits=$(includes_of "$sub" ui)
    [ -z "$hits" ] || fail "$sub/ includes the front end:
$hits"
done
hits=$(grep -rnE '^#include "ui/' app --include='*.cpp' --include='*.h' | grep -v '^app/main\.cpp:')
[ -z "$hits" ] || fail "app/ includes the front end:
$hits"

[ "$status" = 0 ] && echo "layers: every include points down"
exit "$status"
