#!/usr/bin/env bash
# 印刷 on a fresh desktop that has no PDF viewer: the scenario no_viewer.scn runs with the
# desktop's real opener (xdg-mime, xdg-open) in an environment whose desktop files and default
# programs are empty, and must show the message that names the PDF's full path.
#   no_viewer.sh ZORVEL_SCENARIO
set -euo pipefail
runner="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in xdg-mime xdg-open; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
work="$(mktemp -d /tmp/zorvel-noviewer.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/empty"
chmod 700 "$work/home"
# No desktop session, no desktop files, no default programs, no browser to fall back on.
env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/empty" \
    XDG_CONFIG_DIRS="$work/empty" XDG_RUNTIME_DIR="$work/home" BROWSER=false \
    QT_QPA_PLATFORM=offscreen "$runner" "$here/no_viewer.scn"
