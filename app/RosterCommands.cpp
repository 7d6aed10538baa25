/*
 * Sets up the roster store on paths from the executable's folder, loads the data file into the
 * list and writes the day's backup, telling the user in message boxes what the store reports.
 * LoadRoster and WriteBackup create the store themselves when InitPaths has not run, so either may
 * be called first.
 */
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

void CzorvelDlg::InitPaths() {
    paths = Paths::FromExecutable(p.system->ExecutablePath());
    store.emplace(paths);
}

void CzorvelDlg::LoadRoster() {
    if (!store) store.emplace(paths);
    const LoadStatus status = store->Load(roster_);
    // The total is shown whatever the status, so after a failed load it shows the count of
    // whatever the list holds.
    ui.SetText(id::kTotal, ToU16(roster_.Count()));
    // A file the program cannot take as it is: told once, and kept when the first save comes.
    const std::u16string file = PathText(paths.dataFile);
    const std::u16string kept = PathText(store->keptAs());
    const std::u16string startsEmpty =
        u"\n\n名簿は空の状態で始まります。このファイルは、次に保存するときに\n" + kept +
        u"\nという名前で残されます。";
    // Loaded and Missing show nothing; the other three cases name the file and say what becomes of
    // it at the next save.
    switch (status) {
        case LoadStatus::Unreadable:
            ShowMessage(*p.boxes, u"データファイルを読み込めませんでした。\n" + file + startsEmpty);
            break;
        case LoadStatus::NotCp932:
            ShowMessage(
                *p.boxes,
                u"データファイルがShift_JISのテキストではないため、読み込めませんでした。\n" +
                    file + startsEmpty);
            break;
        case LoadStatus::Utf8:
            ShowMessage(*p.boxes,
                        u"データファイルはUTF-8で書かれていました。\n" + file +
                            u"\n\nUTF-8として読み込みました。次に保存するときにShift_JISで"
                            u"保存し、元のファイルは\n" +
                            kept + u"\nという名前で残されます。");
            break;
        case LoadStatus::Loaded:
        case LoadStatus::Missing:
            break;
    }
}

bool CzorvelDlg::WriteBackup() {
    if (!store) store.emplace(paths);
    const DateTime now = p.clock->Now();
    std::filesystem::path keptOld;
    const bool written = store->WriteBackup(now.day, roster_, now, &keptOld);
    // keptOld is filled only when the store set the earlier backup aside. That message shows even
    // when the write then failed, and the write error follows it.
    if (!keptOld.empty())
        ShowMessage(*p.boxes,
                    u"この日のバックアップより2件以上少ない名簿で、バックアップを"
                    u"書き換えます。\n" +
                        PathText(BackupFile(paths, now.day)) + u"\n\nそれまでのバックアップは\n" +
                        PathText(keptOld) + u"\nという名前で残しました。");
    if (written) return true;
    ShowMessage(*p.boxes, kWriteError);
    return false;
}

}  // namespace zl
