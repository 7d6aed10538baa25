/*
 * Keeps the entry form in step with the roster list. Selecting a line loads it into the form, and
 * a snapshot of the form's text (savedFormText) lets a later selection notice unsaved typing and
 * offer to add or update first. The clear commands empty all or part of the form through one
 * shared reset. Each of them drops the remembered source line, deselects the list and sets Update
 * and Delete by EnableUpdateDelete. The snapshot is taken only after the form is filled, so that
 * filling it never counts as a change.
 */
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "editing/FieldNormalisation.h"
#include "app/FormAccess.h"
#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

constexpr std::u16string_view kAskAdd = u"データが入力されています。\n追加しますか？";
constexpr std::u16string_view kAskUpdate = u"データが変更されています。\n更新しますか？";
// Every reset selects this combo item, so a cleared form starts on it.
constexpr int kUnknownItem = 2;  // "不明" in the expectation list

}  // namespace

// Builds fields 2 to 13 and 15 to 22 of a roster line from the form. Fields 1 and 14 are not part
// of it, so they never count as a change.
std::u16string CzorvelDlg::FormText() const {
    EntryValues v = ReadForm(ui);
    return BuildFields2To13(v, nullptr) + u"," + BuildFields15To22(v, nullptr);
}

// Returns true when the caller may go on, which happens when the form is unchanged or the user
// answered No. Yes saves the form first and then returns false, and so does Cancel, so the clicked
// line is not loaded over the form.
bool CzorvelDlg::CheckFormChange() {
    if (FormText() == savedFormText) return true;
    // A shown No. means the form came from a list line, so the question is Update rather than Add.
    bool loaded = !ui.Text(id::kNo).empty();
    BoxAnswer answer =
        ShowMessage(*p.boxes, loaded ? kAskUpdate : kAskAdd, BoxButtons::YesNoCancel);
    if (answer == BoxAnswer::No) return true;
    if (answer == BoxAnswer::Yes) {
        if (loaded) {
            // The list is put back on the line the form came from before Update runs, so the form
            // is not written over the line just clicked.
            ui.SetListSelection(id::kMainList, previousSelection);
            OnBnClickedButtonRevise();
        } else {
            OnBnClickedButtonAdd();
        }
    } else {
        // Cancel: the list goes back to what the form shows, so that Update cannot write the
        // form over the clicked line.
        ui.SetListSelection(id::kMainList, loaded ? previousSelection : -1);
        EnableUpdateDelete();
    }
    return false;
}

// Loads the clicked line unless the index is out of range or CheckFormChange stops it.
void CzorvelDlg::OnMainListSelectionChanged() {
    int index = ui.ListSelection(id::kMainList);
    if (index < 0 || index >= roster_.Count()) return;
    if (!CheckFormChange()) return;

    LoadedEntry e = ReadLine(roster_.Line(index));
    // The form remembers the line it was filled from: what Update and Delete change.
    ForgetFormSource();
    formSource.Load(roster_.Line(index), index);
    ui.SetText(id::kNo, e.no);
    ShowEntry(e);
    EnableUpdateDelete();
    // The leave handlers set the link captions and map buttons for the loaded texts, and may
    // rewrite the phone, mail and postal texts, all before the snapshot is taken, so none of that
    // counts as a change.
    RunLinkLeaveHandlers();
    OpenEntryLinks();

    previousSelection = index;
    savedFormText = FormText();
}

void CzorvelDlg::ShowEntry(const LoadedEntry& e) {
    const DateTime now = p.clock->Now();
    const EntryValues& v = e.values;
    ShowFormTexts(ui, v);
    switch (e.birthDate.kind) {
        case ReadDate::Kind::None:
            // An entry without a birthdate leaves the picker empty, after it has first been set to
            // today.
            ui.SetPickerValue(id::kBirthDate, now);
            ui.SetPickerValue(id::kBirthDate, std::nullopt);
            break;
        case ReadDate::Kind::Date:
            ui.SetPickerValue(id::kBirthDate, e.birthDate.value);
            break;
        case ReadDate::Kind::Invalid:
            break;  // the picker keeps its date
    }
    // Runs after the picker is set, so the age follows the loaded birthdate.
    ComputeAge();
    ui.SetChecked(id::kNoPhone, v.noPhone);
    ui.SetChecked(id::kNoMail, v.noMail);
    ui.SetChecked(id::kNoFlyer, v.noFlyer);
    ui.SetChecked(id::kNoPostcard, v.noPostcard);
    // A registration text that does not read as a date leaves that picker on its last value.
    ReadDate registered = ReadRegistered(e.registeredText, now);
    if (registered.kind == ReadDate::Kind::Date)
        ui.SetPickerValue(id::kRegistered, registered.value);
    ui.SetComboSelection(id::kExpectation, e.expectationIndex);
}

void CzorvelDlg::RunLinkLeaveHandlers() {
    for (int field :
         {id::kMailOrUrl, id::kAddress, id::kPhone, id::kRemark1, id::kRemark2, id::kRemark3})
        OnFieldFocusOut(field);
}

void CzorvelDlg::EnableUpdateDelete() {
    // A form whose entry was changed or deleted elsewhere keeps them, so that they can say so.
    const bool enabled = ui.ListSelection(id::kMainList) >= 0 || formSource.Holds();
    ui.SetEnabled(id::kUpdate, enabled);
    ui.SetEnabled(id::kDelete, enabled);
}

namespace {

// What the whole-form clear and the four partial clears reset alike: the birthdate picker and
// age, the flags, the No, the registration time, the expectation, the votes, two remarks and
// the captions of the map and mail buttons.
void ResetEntryState(Controls& ui, const DateTime& now) {
    // The same today-then-empty sequence as ShowEntry, so a reset birth picker shows no date.
    ui.SetPickerValue(id::kBirthDate, now);
    ui.SetPickerValue(id::kBirthDate, std::nullopt);
    ui.SetText(id::kAge, u"");
    for (int flag : {id::kNoPhone, id::kNoMail, id::kNoFlyer, id::kNoPostcard})
        ui.SetChecked(flag, false);
    ui.SetText(id::kNo, u"");
    ui.SetPickerValue(id::kRegistered, now);
    ui.SetComboSelection(id::kExpectation, kUnknownItem);
    ui.SetText(id::kVotes, u"");
    ui.SetText(id::kRemark1, u"");
    ui.SetText(id::kRemark2, u"");
    ui.SetText(id::kMap1, u"G地図");
    ui.SetText(id::kMail, u"メール");
}

void ClearTexts(Controls& ui, std::initializer_list<int> ids) {
    for (int field : ids) ui.SetText(field, u"");
}

}  // namespace

// Empties everything, including Remark3 and all three remark links, which ResetEntryState leaves.
// The snapshot is then taken again, so the empty form counts as unchanged.
void CzorvelDlg::ClearForm() {
    ForgetFormSource();
    ClearTexts(ui, {id::kName, id::kKana, id::kJoint1, id::kJoint2, id::kJoint3, id::kPostalCode,
                    id::kAddress, id::kPhone, id::kMailOrUrl, id::kBirthText});
    ResetEntryState(ui, p.clock->Now());
    ui.SetText(id::kRemark3, u"");
    for (int link : {id::kRemark1Link, id::kRemark2Link, id::kRemark3Link})
        ui.SetVisible(link, false);
    ui.SetFocus(id::kKana);
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    savedFormText = FormText();
}

// Keeps the postal code, address and Remark3 for the next person at the same address, and clears
// the names, the joints and the contact fields.
void CzorvelDlg::OnClearName() {
    ForgetFormSource();
    ResetEntryState(ui, p.clock->Now());
    ClearTexts(ui, {id::kName, id::kKana, id::kJoint1, id::kJoint2, id::kJoint3, id::kPhone,
                    id::kMailOrUrl, id::kBirthText});
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    ui.SetFocus(id::kPostalCode);
    ui.SetFocus(id::kKana);
}

// Keeps the names for the same person at a new address. The Remark1 and Remark2 links are hidden
// because the reset just cleared those remarks.
void CzorvelDlg::OnClearAddress() {
    ForgetFormSource();
    ResetEntryState(ui, p.clock->Now());
    ClearTexts(ui, {id::kPostalCode, id::kAddress, id::kPhone, id::kMailOrUrl, id::kBirthText});
    ui.SetVisible(id::kRemark1Link, false);
    ui.SetVisible(id::kRemark2Link, false);
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    ui.SetFocus(id::kPostalCode);
}

// Keeps the address up to its first digit, so a town followed by "3-12" keeps only the town. The
// caret then goes to the end for the new house number.
void CzorvelDlg::OnClearHouseNumber() {
    ForgetFormSource();
    ResetEntryState(ui, p.clock->Now());
    std::u16string address = CutHouseNumber(ui.Text(id::kAddress));
    ui.SetText(id::kAddress, address);
    ClearTexts(ui, {id::kPhone, id::kMailOrUrl, id::kBirthText});
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    ui.SetFocus(id::kAddress);
    ui.SetTextSelection(id::kAddress, -1, -1);
}

void CzorvelDlg::OnClearGivenName() {
    ForgetFormSource();
    ResetEntryState(ui, p.clock->Now());
    ui.SetText(id::kKana, CutGivenName(ui.Text(id::kKana)));
    ui.SetText(id::kName, CutGivenName(ui.Text(id::kName)));
    ClearTexts(ui,
               {id::kJoint1, id::kJoint2, id::kJoint3, id::kPhone, id::kMailOrUrl, id::kBirthText});
    ui.SetListSelection(id::kMainList, -1);
    EnableUpdateDelete();
    ui.SetFocus(id::kKana);
    ui.SetTextSelection(id::kKana, -1, -1);
}

}  // namespace zl
