// The data file shared with other windows: every save under its lock and after a look at what
// the file holds now, and the file watch that takes in the other windows' changes.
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

// What a change that could not be applied tells the user. `newest`: the change just made, whose
// input the form still holds.
std::u16string NotAppliedMessage(const RosterChange& change, const ChangeResult& result,
                                 bool newest) {
    const std::u16string entry = EntryName(change.before);
    if (change.kind == RosterChange::Kind::Delete)
        return entry + u" は、別のウィンドウで変更または削除されていたため、削除しませんでした。" +
               std::u16string(kListShowsFile);
    std::u16string text =
        entry + u" は、別のウィンドウで変更または削除されていたため、更新しませんでした。" +
        std::u16string(kListShowsFile);
    if (newest)
        text += result.index >= 0
                    ? u"\n入力した内容はフォームに残っています。もう一度「更新」を押すと、"
                      u"今のデータをこの内容に置き換えます。"
                    : u"\n入力した内容はフォームに残っています。「追加」を押すと、"
                      u"新しいデータとして登録できます。";
    return text;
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

// Selects the entry that was selected before the list took in other lines, without loading
// it into the form.
void FollowSelection(CzorvelDlg& dlg, const std::u16string& line, int at) {
    if (at < 0) return;
    const int now = FollowEntry(dlg.roster_.Lines(), line, at);
    dlg.ui.SetListSelection(id::kMainList, now);
    if (now >= 0 && dlg.previousSelection == at) dlg.previousSelection = now;
    dlg.EnableUpdateDelete();
}

// Tells what a save did: the holder of the lock, the changes that could not be applied, a
// file that was no roster, a failed write; and logs the taking in of other windows' changes.
void Report(CzorvelDlg& dlg, const SaveReport& r, const std::vector<RosterChange>& changes) {
    dlg.ui.SetText(id::kTotal, ToU16(dlg.roster_.Count()));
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
                            NotAppliedMessage(changes[i], r.results[i], i + 1 == changes.size()));
        if (const std::u16string text = ForeignFileMessage(dlg, r.found, r.written); !text.empty())
            ShowMessage(*dlg.p.boxes, text);
    }
    if (!r.written) ShowMessage(*dlg.p.boxes, u"データ書き込みでエラーが発生しました。");
}

}  // namespace

SaveReport CzorvelDlg::SaveRoster(RosterChange change) {
    SharedSaver& s = Saver(*this);
    pendingChanges.push_back(std::move(change));
    const std::vector<RosterChange> changes = pendingChanges;
    const SaveReport r = s.Save(roster_, pendingChanges, Computer(*this), true, [this] {
        return ShowMessage(*p.boxes, u"No.9999を超え、\nNo.が重複しますが追加しますか？",
                           BoxButtons::OkCancel) == BoxAnswer::Ok;
    });
    Report(*this, r, changes);
    return r;
}

void CzorvelDlg::CheckDataFile(bool thorough) {
    if (commandDepth > 0 || ended || !store) return;
    ++commandDepth;
    const int at = ui.ListSelection(id::kMainList);
    const std::u16string selected = at >= 0 && at < roster_.Count() ? roster_.Line(at) : u"";

    if (!pendingChanges.empty()) {
        // Changes wait for the lock: written as soon as it is free, without waiting for it.
        SharedSaver& s = Saver(*this);
        const std::vector<RosterChange> changes = pendingChanges;
        const SaveReport r = s.Save(roster_, pendingChanges, Computer(*this), false, {});
        if (!r.held) {
            Report(*this, r, changes);
            if (r.merged) FollowSelection(*this, selected, at);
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
                ui.SetText(id::kTotal, ToU16(roster_.Count()));
                RecomputeTally();
                FollowSelection(*this, selected, at);
                Log(u"CzorvelDlg::CheckDataFile() " + std::u16string(kTakenIn) +
                    ToU16(roster_.Count()) + u"件");
            }
            if (const std::u16string text = ForeignFileMessage(*this, found, false); !text.empty())
                ShowMessage(*p.boxes, text);
        }
    }
    --commandDepth;
}

void CzorvelDlg::TakeInOutsideChanges() {
    const int depth = commandDepth;
    commandDepth = 0;
    CheckDataFile(true);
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
