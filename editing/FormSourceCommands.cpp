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
    // so that they tell what happened and write nothing.
    std::u16string text = EntryName(loaded) + (found.fate == EntryFate::Changed
                                                   ? u" は別のウィンドウで変更されました"
                                                   : u" は別のウィンドウで削除されました");
    if (const std::optional<DateTime> when = FileModifiedLocal(LinkTarget(paths.dataFile)))
        text += u"（" + FormatDateTime(*when) + u"）";
    ui.SetText(id::kFormNotice, text);
    ui.SetTooltip(id::kFormNotice, text);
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
