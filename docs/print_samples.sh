#!/usr/bin/env bash
# The README's sample pages of the address printing: a sheet of twelve labels and a postcard,
# written by the real printer (build/tests/pdf/zorvel_pdf --samples) and rendered with pdftoppm.
#   bash docs/print_samples.sh [BUILD-FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tests/pdf/zorvel_pdf" --samples "$out"
pdftoppm -r 72 -gray -png -singlefile "$out/labels.pdf" "$root/docs/labels"
pdftoppm -r 110 -gray -png -singlefile "$out/postcard.pdf" "$root/docs/postcard"
