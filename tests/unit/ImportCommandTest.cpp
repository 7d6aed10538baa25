// The import command on a long file: the progress window is shown, and a cancel in it changes
// nothing and keeps no copy of the roster.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MemoryControls.h"
#include "TempFolder.h"
#include "app/CzorvelDlg.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

class CancellingProgress : public Progress {
public:
    void Begin(std::u16string_view, int n) override { total = n; }
    bool Step(int done) override {
        last = done;
        return cancelAt < 0 || done < cancelAt;
    }
    void End() override { ended = true; }
    int total = -1, last = -1, cancelAt = -1;
    bool ended = false;
};

TEST(ImportCommand, LongFilesShowProgressThatCancels) {
    TempFolder dir("zorvel-import");
    // The backup folder is made empty beforehand so fs::is_empty can show that a cancelled import
    // wrote no copy.
    fs::create_directories(dir.path() / "data" / "backup");
    std::u16string csv = u"氏名,住所\r\n";
    // The file has 3500 data rows plus the header line, 3501 rows in all, which is the total the
    // progress expects.
    for (int i = 0; i < 3500; ++i) csv += u"山田" + ToU16(i) + u",東京都" + ToU16(i) + u"\r\n";
    WriteBytes(dir.path() / "long.csv", ToCp932(csv));

    MemoryControls controls;
    RecordingBoxes boxes;
    FixedClock clock;
    FixedSystemInfo exe;
    exe.executable = PathText(dir.path() / "zorvel");
    FixedOpenDialog open;
    open.path = PathText(dir.path() / "long.csv");
    AcceptingImportDialogs dialogs;
    CancellingProgress progress;
    Platform p;
    p.controls = &controls;
    p.boxes = &boxes;
    p.clock = &clock;
    p.system = &exe;
    p.openDialog = &open;
    p.importDialogs = &dialogs;
    p.progress = &progress;
    CzorvelDlg dlg(p, nullptr);
    dlg.InitPaths();
    dlg.LoadRoster();  // as at start-up: a new program folder, whose first save makes the file

    // The run is cancelled at step 1000 of 3501. The roster stays empty, no summary is shown, no
    // backup is written and no Data.csv is made.
    progress.cancelAt = 1000;
    dlg.OnBnClickedButtonImport();
    EXPECT_EQ(progress.total, 3501);
    EXPECT_TRUE(progress.ended);
    EXPECT_EQ(dlg.roster().Count(), 0);
    EXPECT_FALSE(dialogs.summary);
    EXPECT_TRUE(fs::is_empty(dir.path() / "data" / "backup"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "Data.csv"));

    // The second run is not cancelled. Steps reach the full total, all 3500 rows are added, and a
    // backup named after the fixed clock's time is written. No message box is shown.
    progress.cancelAt = -1;
    dlg.OnBnClickedButtonImport();
    EXPECT_EQ(progress.last, 3501);
    ASSERT_TRUE(dialogs.summary);
    EXPECT_EQ(dialogs.summary->added, 3500);
    EXPECT_EQ(dlg.roster().Count(), 3500);
    // Data row 3499, with name "山田3499", is numbered 3500, so numbering starts from one in an
    // empty roster. Fourteen UTF-16 units cover "No.3500," and the name.
    EXPECT_EQ(dlg.roster().Line(3499).substr(0, 14), u"No.3500,山田3499");
    EXPECT_TRUE(
        fs::exists(dir.path() / "data" / "backup" / "Data_before_import_20240501_090000.csv"));
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace zl
