// The data file shared with other windows: every save under its lock and after a look at what
// the file holds now, and the file watch that takes in the other windows' changes.
#include <algorithm>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

constexpr std::u16string_view kTakenIn = u"別のウィンドウでの変更を取り込みました: ";
constexpr std::u16string_view kListShowsFile =
    u"\n一覧は、データファイルの今の内容を表示しています。";

std::u16string Computer(CzorvelDlg& dlg) {
    std::u16string computer = dlg.p.system->ComputerName();
    if (computer.size() > 15) computer.resize(15);
    return computer;
}

SharedSaver& Saver(CzorvelDlg& dlg) {
    if (!dlg.store) dlg.store.emplace(dlg.paths);
    if (!dlg.saver)
        dlg.saver.emplace(*dlg.store, dlg.paths.dataFile, dlg.p.dataFileLock, dlg.p.pause,
                          dlg.p.waitCursor);
    return *dlg.saver;
}

std::u16string HeldMessage(std::u16string_view heldBy, std::u16string_view notDone) {
    return u"データファイルは、" + std::u16string(heldBy) + u"が保存中です。\n" +
           std::u16string(notDone);
}

// The message for a data file that another program left in a form the program does not take
// as it is; empty for a roster file.
std::u16string ForeignFileMessage(CzorvelDlg& dlg, LoadStatus found, bool saved) {
    const std::u16string file = PathText(LinkTarget(dlg.paths.dataFile));
    const std::u16string kept = PathText(dlg.store->keptAs());
    switch (found) {
        case LoadStatus::Utf8:
            return u"データファイルが別のプログラムによってUTF-8で書き換えられていました。\n" +
                   file + u"\n\nUTF-8として読み込みました。" +
                   (saved ? u"Shift_JISで保存し、元のファイルは\n" + kept +
                                u"\nという名前で残しました。"
                          : u"次に保存するときにShift_JISで保存し、元のファイルは\n" + kept +
                                u"\nという名前で残します。");
        case LoadStatus::NotCp932:
        case LoadStatus::Unreadable:
            return u"データファイルが別のプログラムによって、読み込めない内容に書き換えられて"
                   u"いました。\n" +
                   file +
                   (saved ? u"\n\nこのウィンドウの名簿を保存し、元のファイルは\n" + kept +
                                u"\nという名前で残しました。"
                          : u"\n\n一覧はこのウィンドウの名簿のままです。次に保存するときに、"
                            u"元のファイルは\n" +
                                kept + u"\nという名前で残します。");
        case LoadStatus::Loaded:
        case LoadStatus::Missing:
            break;
    }
    return {};
}

// Where the list's selection and the previous selection stood before other lines came in:
// afterwards each follows its entry (TraceEntry), never its position.
struct ListPlace {
    int at = -1;
    std::u16string selected;
    int previous = -1;
    std::u16string previousLine;
};

ListPlace Remember(CzorvelDlg& dlg) {
    ListPlace place;
    const auto lineAt = [&dlg](int i) {
        return i >= 0 && i < dlg.roster_.Count() ? dlg.roster_.Line(i) : std::u16string();
    };
    place.at = dlg.ui.ListSelection(id::kMainList);
    place.selected = lineAt(place.at);
    place.previous = dlg.previousSelection;
    place.previousLine = lineAt(place.previous);
    return place;
}

// Selects the entries selected before, without loading them into the form; the form's entry
// is followed, or the notice above the form says that it was changed or deleted.
void FollowEntries(CzorvelDlg& dlg, const ListPlace& place) {
    const std::vector<std::u16string>& lines = dlg.roster_.Lines();
    int selected = -1;
    if (place.at >= 0) {
        selected = TraceEntry(lines, place.selected, place.at).index;
        dlg.ui.SetListSelection(id::kMainList, selected);
    }
    const int previous = place.previous == place.at ? selected
                         : place.previous >= 0
                             ? TraceEntry(lines, place.previousLine, place.previous).index
                             : -1;
    if (previous >= 0) dlg.previousSelection = previous;
    dlg.FollowFormSource();
    dlg.EnableUpdateDelete();
}

// Tells what a save did: the holder of the lock, the changes that could not be applied, a
// file that was no roster, a failed write; and logs the taking in of other windows' changes.
// `formHoldsNewest`: the form still shows the input of the newest change.
void Report(CzorvelDlg& dlg, const SaveReport& r, const std::vector<RosterChange>& changes,
            bool formHoldsNewest) {
    dlg.ui.SetText(id::kTotal, ToU16(dlg.roster_.Count()));
    dlg.waitingForLock = r.held;
    if (r.held) {
        ShowMessage(*dlg.p.boxes,
                    HeldMessage(r.heldBy,
                                u"変更はこのウィンドウに残してあり、次に保存するときに"
                                u"書き込みます。"));
        return;
    }
    if (r.merged) {
        dlg.Log(u"CzorvelDlg::SaveRoster() " + std::u16string(kTakenIn) +
                ToU16(dlg.roster_.Count()) + u"件");
        dlg.RecomputeTally();
        for (std::size_t i = 0; i < r.results.size() && i < changes.size(); ++i)
            if (r.results[i].outcome == ChangeOutcome::NotFound)
                ShowMessage(*dlg.p.boxes,
                            NotAppliedMessage(changes[i].before,
                                              changes[i].kind == RosterChange::Kind::Delete,
                                              r.results[i].index >= 0,
                                              formHoldsNewest && i + 1 == changes.size()));
        if (const std::u16string text = ForeignFileMessage(dlg, r.found, r.written); !text.empty())
            ShowMessage(*dlg.p.boxes, text);
    }
    if (!r.written) ShowMessage(*dlg.p.boxes, kWriteError);
}

// Writes the pending changes; `wait`: for the lock, as a save does (a command's save, whose
// input the form holds; the file watch does not wait).
SaveReport SavePending(CzorvelDlg& dlg, bool wait) {
    const std::vector<RosterChange> changes = dlg.pendingChanges;
    const SaveReport r =
        Saver(dlg).Save(dlg.roster_, dlg.pendingChanges, Computer(dlg), wait, [&dlg] {
            return ShowMessage(*dlg.p.boxes, u"No.9999を超え、\nNo.が重複しますが追加しますか？",
                               BoxButtons::OkCancel) == BoxAnswer::Ok;
        });
    if (!r.held || wait) Report(dlg, r, changes, wait);
    return r;
}

}  // namespace

std::u16string NotAppliedMessage(std::u16string_view line, bool deleting, bool changed,
                                 bool formHoldsInput) {
    std::u16string text = EntryName(line);
    if (!changed && deleting)
        text += u" は、別のウィンドウですでに削除されていました。";
    else
        text += std::u16string(u" は、別のウィンドウで") + (changed ? u"変更" : u"削除") +
                u"されていたため、" + (deleting ? u"削除" : u"更新") + u"しませんでした。";
    text += kListShowsFile;
    if (formHoldsInput && !deleting)
        text += changed ? u"\n入力した内容はフォームに残っています。もう一度「更新」を押すと、"
                          u"今のデータをこの内容に置き換えます。"
                        : u"\n入力した内容はフォームに残っています。「追加」を押すと、"
                          u"新しいデータとして登録できます。";
    else if (changed && deleting)
        text += u"\nもう一度「削除」を押すと、今のデータを削除します。";
    return text;
}

SaveReport CzorvelDlg::SaveRoster(RosterChange change) {
    pendingChanges.push_back(std::move(change));
    // The list's view stays where it was when another window's lines come in.
    const int top = ui.ListTopIndex(id::kMainList);
    const SaveReport r = SavePending(*this, true);
    if (r.merged) ui.SetListTopIndex(id::kMainList, std::min(top, roster_.Count() - 1));
    return r;
}

bool CzorvelDlg::SavePendingBeforeClose() {
    // Changes kept after a failed write are in the backup, as always; those that waited for the
    // lock get one more try.
    if (pendingChanges.empty() || !waitingForLock) return true;
    if (SavePending(*this, true).written) return true;
    return ShowMessage(*p.boxes,
                       u"データファイルに書き込めていない変更があります。\n閉じても変更は"
                       u"バックアップに残りますが、共有の名簿には入りません。\n閉じますか？",
                       BoxButtons::OkCancel) == BoxAnswer::Ok;
}

void CzorvelDlg::CheckDataFile(bool thorough) {
    if (commandDepth > 0 || ended || !store) return;
    ++commandDepth;
    const ListPlace place = Remember(*this);
    const int top = ui.ListTopIndex(id::kMainList);

    if (!pendingChanges.empty()) {
        // Changes wait for the lock: written as soon as it is free, without waiting for it.
        const SaveReport r = SavePending(*this, false);
        if (r.merged) {
            ui.SetListTopIndex(id::kMainList, std::min(top, roster_.Count() - 1));
            FollowEntries(*this, place);
        }
        --commandDepth;
        return;
    }
    if (thorough || !store->QuickUnchanged()) {
        std::optional<std::string> current;
        if (!store->Unchanged(current)) {
            std::vector<std::u16string> lines;
            const LoadStatus found = store->Take(std::move(current), lines);
            if (found == LoadStatus::Loaded || found == LoadStatus::Utf8) {
                roster_.Assign(std::move(lines));
                ui.SetListTopIndex(id::kMainList, std::min(top, roster_.Count() - 1));
                ui.SetText(id::kTotal, ToU16(roster_.Count()));
                RecomputeTally();
                FollowEntries(*this, place);
                Log(u"CzorvelDlg::CheckDataFile() " + std::u16string(kTakenIn) +
                    ToU16(roster_.Count()) + u"件");
            }
            if (const std::u16string text = ForeignFileMessage(*this, found, false); !text.empty())
                ShowMessage(*p.boxes, text);
        }
    }
    --commandDepth;
}

void CzorvelDlg::TakeInOutsideChanges(bool thorough) {
    const int depth = commandDepth;
    commandDepth = 0;
    CheckDataFile(thorough);
    commandDepth = depth;
}

bool CzorvelDlg::HoldDataFile(std::u16string_view notDone) {
    std::u16string heldBy;
    if (Saver(*this).Lock(Computer(*this), true, heldBy)) return true;
    ShowMessage(*p.boxes, HeldMessage(heldBy, notDone));
    return false;
}

void CzorvelDlg::ReleaseDataFile() { Saver(*this).Unlock(); }

}  // namespace zl
