// The data file shared with other windows: every save under its lock and after a look at what
// the file holds now, and the file watch that takes in the other windows' changes.
#include <algorithm>
#include <chrono>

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

// Temporary files older than this beside a shared file belong to no save that still runs.
constexpr int kStaleTempMinutes = 5;

constexpr std::u16string_view kPending =
    u"変更はこのウィンドウに残してあり、次に保存するときに書き込みます。";

SharedSaver& Saver(CzorvelDlg& dlg) {
    if (!dlg.store) dlg.store.emplace(dlg.paths);
    if (!dlg.saver) {
        dlg.saver.emplace(*dlg.store, dlg.paths.dataFile, dlg.p.dataFileLock, dlg.p.pause,
                          dlg.p.waitCursor);
        dlg.saver->SetClock(dlg.p.clock);
    }
    return *dlg.saver;
}

std::u16string SharedFile(CzorvelDlg& dlg) { return PathText(LinkTarget(dlg.paths.dataFile)); }

// What the user is told when the lock was not taken: `result` and what the lock said, and
// what was not done.
std::u16string NotLockedMessage(CzorvelDlg& dlg, LockResult result, std::u16string_view said,
                                std::u16string_view notDone) {
    const std::u16string text(said);
    switch (result) {
        case LockResult::OpenInOffice:
            return u"データファイルは、" + text + u"がLibreOfficeで開いています。\n" +
                   SharedFile(dlg) + u"\n\nLibreOfficeで閉じられるまで保存できません。" +
                   std::u16string(notDone);
        case LockResult::Failed:
            return u"データファイルのロックファイルを使えないため、保存できません。\n" + text +
                   u"\n\n" + std::u16string(notDone);
        case LockResult::HeldElsewhere:
        case LockResult::Taken:
            break;
    }
    return u"データファイルは、" + text + u"が保存中です。\n" + std::u16string(notDone);
}

// The line in the window while the lock is not taken.
std::u16string NotLockedLine(LockResult result, std::u16string_view said) {
    const std::u16string text(said);
    switch (result) {
        case LockResult::OpenInOffice:
            return u"データファイルは" + text +
                   u"がLibreOfficeで開いています。変更はこのウィンドウで待っています。";
        case LockResult::Failed:
            return u"ロックファイルを使えないため保存できません: " +
                   text.substr(0, text.find(u'\n')) + u"　変更はこのウィンドウで待っています。";
        case LockResult::HeldElsewhere:
        case LockResult::Taken:
            break;
    }
    return u"データファイルは" + text + u"が保存中です。変更はこのウィンドウで待っています。";
}

// A lasting state of the shared file (`key`, empty for none): its box once when it begins or
// changes, and its line in the window while it lasts.
void ShowShareState(CzorvelDlg& dlg, const std::u16string& key, const std::u16string& box,
                    const std::u16string& line) {
    if (key == dlg.shareState) return;
    dlg.shareState = key;
    const std::u16string& shown = key.empty() ? dlg.shareNote : line;
    dlg.ui.SetText(id::kShareState, shown);
    dlg.ui.SetVisible(id::kShareState, !shown.empty());
    if (!box.empty()) ShowMessage(*dlg.p.boxes, box);
}

void ShowUnreachable(CzorvelDlg& dlg, bool pending) {
    ShowShareState(dlg, u"unreachable",
                   u"共有の名簿に届きません。\n" + SharedFile(dlg) + u"\n\n" +
                       (pending ? u"変更はこのウィンドウに残してあり、名簿に届くようになったときに"
                                  u"書き込みます。"
                                : u"名簿に届くようになると、その内容を取り込みます。"),
                   u"共有の名簿に届きません: " + SharedFile(dlg));
}

// The window's list was kept aside before a file that lost entries was taken in.
void ShowKeptBefore(CzorvelDlg& dlg, const std::filesystem::path& kept) {
    ShowMessage(*dlg.p.boxes,
                u"データファイルの件数が、このウィンドウが最後に読み書きしたときより2件以上"
                u"少なくなっていました。\n" +
                    SharedFile(dlg) + u"\n\nこのウィンドウの名簿を\n" + PathText(kept) +
                    u"\nという名前で残してから、データファイルの今の内容を取り込みました。");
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
    dlg.waitingForLock = r.held || r.unreachable;
    if (r.held) {
        ShowShareState(dlg, u"lock:" + ToU16(static_cast<int>(r.lock)) + u":" + r.heldBy,
                       NotLockedMessage(dlg, r.lock, r.heldBy, kPending),
                       NotLockedLine(r.lock, r.heldBy));
        return;
    }
    if (!r.tookOver.empty()) ShowMessage(*dlg.p.boxes, r.tookOver);
    if (r.unreachable) return ShowUnreachable(dlg, true);
    if (r.written) ShowShareState(dlg, u"", u"", u"");
    if (!r.keptBefore.empty()) ShowKeptBefore(dlg, r.keptBefore);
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
    Report(dlg, r, changes, wait);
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
    const LookReport look = Saver(*this).Look(roster_, thorough);
    if (look.unreachable) {
        ShowUnreachable(*this, false);
    } else {
        if (shareState == u"unreachable") ShowShareState(*this, u"", u"", u"");
        if (!look.keptBefore.empty()) ShowKeptBefore(*this, look.keptBefore);
        if (look.takenIn) {
            ui.SetListTopIndex(id::kMainList, std::min(top, roster_.Count() - 1));
            ui.SetText(id::kTotal, ToU16(roster_.Count()));
            RecomputeTally();
            FollowEntries(*this, place);
            Log(u"CzorvelDlg::CheckDataFile() " + std::u16string(kTakenIn) +
                ToU16(roster_.Count()) + u"件");
        }
        if (look.keepFailed) ShowMessage(*p.boxes, kWriteError);
        if (look.changed)
            if (const std::u16string text = ForeignFileMessage(*this, look.found, false);
                !text.empty())
                ShowMessage(*p.boxes, text);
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
    std::u16string said;
    LockResult result = LockResult::Taken;
    if (Saver(*this).Lock(Computer(*this), true, result, said)) {
        if (!said.empty()) ShowMessage(*p.boxes, said);  // a lock left behind, taken over
        return true;
    }
    ShowMessage(*p.boxes, NotLockedMessage(*this, result, said, notDone));
    return false;
}

void CzorvelDlg::ReleaseDataFile() { Saver(*this).Unlock(); }

void CzorvelDlg::TendSharedFolder(std::filesystem::file_time_type started) {
    const std::filesystem::path target = LinkTarget(paths.dataFile);
    const std::filesystem::path folder = target.parent_path();
    // Under the lock every temporary file of the data file is a left over; without it, those
    // older than a few minutes are, while another window may be saving.
    std::u16string said;
    LockResult result = LockResult::Taken;
    if (Saver(*this).Lock(Computer(*this), false, result, said)) {
        RemoveStaleTempFiles(folder, started, target.filename().string());
        ReleaseDataFile();
        if (!said.empty()) ShowMessage(*p.boxes, said);  // a lock left behind, taken over
    }
    RemoveStaleTempFiles(folder, started - std::chrono::minutes(kStaleTempMinutes));
    // A mount that keeps sizes and pages of its own is made to fetch them anew at each look;
    // where that is not allowed, it may hide other computers' changes, and the user is told.
    if (!store || !store->onCachingMount() || store->FreshLooks()) return;
    shareNote =
        u"共有フォルダのキャッシュが、ほかのPCでの変更を隠すことがあります: " + PathText(folder);
    ShowShareState(*this, u"", u"", u"");
    ShowMessage(*p.boxes,
                u"データファイルは、ファイルの大きさや内容をしばらく手元に覚えておく共有"
                u"（FUSE）の上にあります。\n" +
                    PathText(target) +
                    u"\n\nほかのPCでの変更が、しばらく見えないことがあります。同時に保存すると"
                    u"変更が失われるおそれがあります。\n共有フォルダは、システムのSMBまたは"
                    u"NFSのクライアントでマウントしてください。sshfsを使うときは、"
                    u"dir_cache=no を付けてマウントしてください。");
}

}  // namespace zl
