/*
 * Handles the dialog's sort button and its key combo: closing the combo sets the button caption to
 * shorten or sort, and clicking it asks for confirmation, then either shortens every line's
 * Address field or sorts and renumbers the lines by the chosen key. Both paths then run the same
 * steps: clear the selection, update the buttons, save, clear the form and recount.
 */
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "roster/RosterLine.h"
#include "tools/ShortenAddress.h"
#include "tools/SortKey.h"

namespace zl {
namespace {

constexpr std::u16string_view kShortenQuestion =
    u"住所の丁目、番地、号を『-』に置き換え、または削除し簡略化します\n"
    u"実行したら元には戻せません\n"
    u"必要に応じ、data\\Data.csvファイルを手動バックアップ保存ください";

// The line with its Address field shortened, every other character kept.
std::u16string WithShortAddress(const std::u16string& line) {
    // The rest of the line is appended from start + length, so all other fields stay as they were
    // even when the address shrinks.
    const FieldSlice address = GetField(RosterField::Address, line);
    std::u16string out = line.substr(0, address.start);
    out += ShortenAddress(address.text);
    out.append(line, address.start + address.length);
    return out;
}

}  // namespace

void CzorvelDlg::OnSortCloseUp() {
    const bool shorten = ui.ComboSelection(id::kSortKey) == kSortItemShorten;
    ui.SetText(id::kSort, shorten ? u"簡略化" : u"並び替え");
}

void CzorvelDlg::OnBnClickedButtonSort() {
    if (roster_.Count() == 0) {
        ShowMessage(*p.boxes, u"データがありません。");
        return;
    }
    const int item = ui.ComboSelection(id::kSortKey);

    // This is tested before the range check below, so the shorten item is handled whatever its
    // index.
    if (item == kSortItemShorten) {
        if (p.boxes->Show(kShortenQuestion, BoxIcon::Information, BoxButtons::OkCancel) !=
            BoxAnswer::Ok)
            return;
        const auto shorten = [](std::vector<std::u16string> lines) {
            for (std::u16string& line : lines) line = WithShortAddress(line);
            return lines;
        };
        // The same lambda rewrites the held lines and goes to RosterChange::Rewritten, so both get
        // one transformation.
        roster_.Assign(shorten(roster_.Lines()));
        // Lines have moved or changed, so the old selection index no longer points to the same
        // record.
        ui.SetListSelection(id::kMainList, -1);
        EnableUpdateDelete();
        SaveRoster(RosterChange::Rewritten(shorten));
        ClearForm();
        RecomputeTally();
        return;
    }

    // Any negative index, or one past the last sort item, returns without asking.
    if (item < 0 || item >= kSortItemCount) return;
    const std::u16string question =
        u"『" + ui.ComboItem(id::kSortKey, item) +
        u"』順でリストボックスを並び替えます。\n No.もリナンバーされます。";
    if (p.boxes->Show(question, BoxIcon::Information, BoxButtons::OkCancel) != BoxAnswer::Ok) {
        ui.SetFocus(id::kSortKey);
        return;
    }
    const auto sort = [item](std::vector<std::u16string> lines) {
        return SortRosterLines(lines, item);
    };
    roster_.Assign(sort(roster_.Lines()));
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    SaveRoster(RosterChange::Rewritten(sort));
    ClearForm();
    RecomputeTally();
}

}  // namespace zl
