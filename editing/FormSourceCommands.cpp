// The form's entry against the list as other windows change it: following it to its place, the
// notice above the form when it was changed or deleted elsewhere, and the finding that Update and
// Delete start from.
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/FileSystem.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

void HideNotice(Controls& ui) {
    ui.SetText(id::kFormNotice, u"");
    ui.SetVisible(id::kFormNotice, false);
}

// The No. field shows the entry's No. without "No.".
std::u16string NoDigitsOf(std::u16string_view line) {
    const std::u16string no = GetField(RosterField::No, line).text;
    return no.size() > 3 ? no.substr(3) : std::u16string();
}

}  // namespace

void CzorvelDlg::ForgetFormSource() {
    formSource.Forget();
    HideNotice(ui);
}

void CzorvelDlg::FollowFormSource() {
    if (!formSource.Holds()) return;
    const std::u16string loaded = formSource.Line();
    const EntryFound found = formSource.Follow(roster_.Lines());
    if (found.index >= 0) previousSelection = found.index;
    if (found.fate == EntryFate::Same) {
        // A sort in another window renumbered it: Update keeps the No. the file gives it.
        ui.SetText(id::kNo, NoDigitsOf(formSource.Line()));
        HideNotice(ui);
        return;
    }
    // Said at once, and without a box: the user may be typing. Update and Delete stay enabled,
    // so that they tell what happened and write nothing. The line above the form is short: the
    // time of the other window's save first, the whole sentence in its tooltip.
    const bool changed = found.fate == EntryFate::Changed;
    const std::optional<DateTime> when = FileModifiedLocal(LinkTarget(paths.dataFile));
    std::u16string line = changed ? u"別のウィンドウで変更：" : u"別のウィンドウで削除：";
    line += EntryName(loaded);
    std::u16string tip = EntryName(loaded) + (changed ? u" は別のウィンドウで変更されました"
                                                      : u" は別のウィンドウで削除されました");
    if (when) {
        line = FormatDateTime(*when).substr(11) + u" " + line;
        tip += u"（" + FormatDateTime(*when) + u"）";
    }
    tip += changed ? u"。「更新」を押すと、何も書き込まずにそう知らせ、もう一度押すと今のデータを"
                     u"置き換えます。"
                   : u"。「更新」を押すと、何も書き込まずにそう知らせます。「追加」で新しく登録"
                     u"できます。";
    ui.SetText(id::kFormNotice, line);
    ui.SetTooltip(id::kFormNotice, tip);
    ui.SetVisible(id::kFormNotice, true);
    EnableUpdateDelete();
}

std::optional<int> CzorvelDlg::FormEntryIndex(bool deleting) {
    if (!formSource.Holds()) {
        const int index = ui.ListSelection(id::kMainList);
        return index >= 0 && index < roster_.Count() ? index : -1;
    }
    const EntryFound found = formSource.Find(roster_.Lines());
    if (found.fate == EntryFate::Same) return found.index;
    const std::u16string loaded = formSource.Line();
    AcceptFormEntryGone(found);
    ShowMessage(*p.boxes,
                NotAppliedMessage(loaded, deleting, found.fate == EntryFate::Changed, !deleting));
    return std::nullopt;
}

void CzorvelDlg::AcceptFormEntryGone(const EntryFound& found) {
    const bool changed = found.fate != EntryFate::Deleted && found.index >= 0;
    formSource.Accept(found, roster_.Lines());
    HideNotice(ui);
    ui.SetListSelection(id::kMainList, changed ? found.index : -1);
    if (changed) {
        previousSelection = found.index;
        ui.SetText(id::kNo, NoDigitsOf(formSource.Line()));
    } else {
        ui.SetText(id::kNo, u"");
    }
    EnableUpdateDelete();
}

}  // namespace zl
