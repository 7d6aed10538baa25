#!/usr/bin/env bash
# A workbook made by a real spreadsheet program: LibreOffice converts the CSV fixture to .xlsx,
# reading the postal codes and the mobile number as numbers (their leading zeros gone, shown
# without them) and the birthdates as date cells. Importing the workbook gives the same data
# file as importing the CSV itself. Exit 77 (skipped) without LibreOffice.
# Usage: import_libreoffice.sh ZORVEL_SCENARIO
set -u
runner=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
soffice=${ZORVEL_SOFFICE:-$(command -v soffice || true)}
[ -n "$soffice" ] || { echo "skipped: soffice is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/import_fixture.csv" "$work/roster.csv"
# Columns 3 (postal code) and 5 (phone) standard, so numbers; column 6 a Y/M/D date.
HOME="$work" "$soffice" --headless \
    --infilter="CSV:44,34,76,1,1/2/2/2/3/1/4/2/5/1/6/5/7/2" \
    --convert-to xlsx --outdir "$work" "$work/roster.csv" >"$work/soffice.log" 2>&1
[ -s "$work/roster.xlsx" ] || { echo "FAILED: LibreOffice made no workbook"; cat "$work/soffice.log"; exit 1; }

header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
status=0
for file in roster.csv roster.xlsx; do
    cat >"$work/import.scn" <<SCN
clock 2024/03/05 09:00:00
start
openfile $work/$file
import
expect nobox
expect importguess 3 〒
expect importguess 6 生年月日（記入）
expect importsummary 3 0 0
expect file data/Data.csv
$header
No.0001,山田　太郎,やまだ　たろう,060-0001,北海道札幌市中央区北1条西2丁目,011-123-4567,,1975/01/05,1975/01/05,OFF,OFF,OFF,OFF,2024/03/05 09:00:00,不明,,会長~幹事,,,,,
No.0002,佐藤　花子,さとう　はなこ,100-0001,東京都千代田区千代田1-1,09012345678,,1980/12/31,1980/12/31,OFF,OFF,OFF,OFF,2024/03/05 09:00:00,不明,,,,,,,
No.0003,鈴木　一郎,すずき　いちろう,530-0001,大阪府大阪市北区梅田1-1,06-1111-2222,,,    /  /  ,OFF,OFF,OFF,OFF,2024/03/05 09:00:00,不明,,メモ,,,,,
end
SCN
    if QT_QPA_PLATFORM=offscreen "$runner" "$work/import.scn" >"$work/run.log" 2>&1; then
        echo "$file: imported as expected"
    else
        echo "FAILED: $file"
        grep -v XDG_RUNTIME "$work/run.log"
        status=1
    fi
done
exit "$status"
