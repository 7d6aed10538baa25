#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/RosterLine.h"
#include "tests/unit/MemoryControls.h"
#include "tests/unit/TempFolder.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

const std::string kHeaderBytes = ToCp932(kDataFileHeader) + "\r\n";

std::string Bytes(const fs::path& path) { return ReadWholeFile(path).value_or("<missing>"); }

// A program folder of its own in the temporary folder, with the data and backup folders.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path();
        paths = Paths::FromExecutable(PathText(dir / "zorvel"));
        fs::create_directories(paths.backupFolder);
    }

    // Files in the data folder other than Data.csv (left-over temporary files).
    std::vector<std::string> OtherDataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(paths.dataFolder)) {
            std::string n = e.path().filename().string();
            if (n != "Data.csv" && n != "backup") names.push_back(n);
        }
        return names;
    }

    TempFolder temp{"zorvel-store"};
    fs::path dir;
    Paths paths;
};

TEST_F(StoreTest, PathsComeFromTheExecutablesFolder) {
    Paths p = Paths::FromExecutable(u"/opt/名簿/zorvel");
    EXPECT_EQ(p.base, fs::path("/opt/名簿"));
    EXPECT_EQ(p.dataFolder, fs::path("/opt/名簿/data"));
    EXPECT_EQ(p.backupFolder, fs::path("/opt/名簿/data/backup"));
    EXPECT_EQ(p.logFolder, fs::path("/opt/名簿/log"));
    EXPECT_EQ(p.settingsFile, fs::path("/opt/名簿/zorvel.ini"));
    EXPECT_EQ(p.manual, fs::path("/opt/名簿/manual.pdf"));
    EXPECT_EQ(p.dataFile, fs::path("/opt/名簿/data/Data.csv"));

    const std::pair<int, std::string> days[] = {{1, "DataBk 1.csv"},
                                                {5, "DataBk 5.csv"},
                                                {10, "DataBk10.csv"},
                                                {25, "DataBk25.csv"},
                                                {31, "DataBk31.csv"}};
    for (const auto& [day, name] : days) EXPECT_EQ(BackupFile(p, day), p.backupFolder / name);
}

TEST_F(StoreTest, HeaderIsExactly118Characters) {
    EXPECT_EQ(kDataFileHeader.size(), 118u);
    EXPECT_EQ(GetField(22, kDataFileHeader).text, u"連名３");
}

// Files as another program or an earlier run left them, the lines they load as, and the bytes
// the next save writes.
TEST_F(StoreTest, LoadsAndSavesTheFileAsSpecified) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::u16string> lines;
        std::string saved;
    };
    const std::string a = ToCp932(
        u"No.0001,山田~太郎,やまだ,,,,,,    /  /  ,OFF,OFF,OFF,OFF,"
        u"2024/03/05 09:07:41,○,3,A～B,,,,,");
    const std::string b = ToCp932(u"No.0002,ｶﾀｶﾅ①");
    const Case cases[] = {
        {"empty file", "", {}, kHeaderBytes},
        {"header only", kHeaderBytes, {}, kHeaderBytes},
        {"header without line end", ToCp932(kDataFileHeader), {}, kHeaderBytes},
        {"round trip",
         kHeaderBytes + a + "\r\n" + b + "\r\n",
         {FromCp932(a), FromCp932(b)},
         kHeaderBytes + a + "\r\n" + b + "\r\n"},
        {"empty and malformed lines kept",
         kHeaderBytes + a + "\r\n\r\ngarbage\r\n\r\n",
         {FromCp932(a), u"", u"garbage", u""},
         kHeaderBytes + a + "\r\n\r\ngarbage\r\n\r\n"},
        {"last line without line end",
         kHeaderBytes + a + "\r\n" + b,
         {FromCp932(a), FromCp932(b)},
         kHeaderBytes + a + "\r\n" + b + "\r\n"},
        {"first line dropped when it is no entry",
         "No.,other header\r\n" + b + "\r\n",
         {FromCp932(b)},
         kHeaderBytes + b + "\r\n"},
        {"first line that is an entry is loaded (a file without header)",
         a + "\r\n" + b + "\r\n",
         {FromCp932(a), FromCp932(b)},
         kHeaderBytes + a + "\r\n" + b + "\r\n"},
        {"first line like an entry but without its comma is the header",
         "No.0001\r\n" + b + "\r\n",
         {FromCp932(b)},
         kHeaderBytes + b + "\r\n"},
        {"LF line ends",
         "x\n" + a + "\n" + b + "\n",
         {FromCp932(a), FromCp932(b)},
         kHeaderBytes + a + "\r\n" + b + "\r\n"},
        {"lone CR ends a line too",
         kHeaderBytes + "a\rb\r\n",
         {u"a", u"b"},
         kHeaderBytes + "a\r\nb\r\n"},
        {"CR line ends (an old Mac tool)",
         "x\r" + a + "\r" + b + "\r",
         {FromCp932(a), FromCp932(b)},
         kHeaderBytes + a + "\r\n" + b + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(paths.dataFile, c.file);
        RosterStore store(paths);
        RosterList list;
        EXPECT_EQ(store.Load(list), LoadStatus::Loaded);
        EXPECT_EQ(list.Lines(), c.lines);
        ASSERT_TRUE(store.Save(list));
        EXPECT_EQ(Bytes(paths.dataFile), c.saved);
        // The backup holds what was written, whatever line ends the file had when read.
        ASSERT_TRUE(store.WriteBackup(1, list));
        EXPECT_EQ(Bytes(BackupFile(paths, 1)), c.saved);
    }
}

TEST_F(StoreTest, CharacterOutsideTheCodePageIsStoredAsQuestionMark) {
    RosterStore store(paths);
    RosterList list;
    list.Append(u"No.0001,〜\U0001F600");
    ASSERT_TRUE(store.Save(list));
    ASSERT_TRUE(store.WriteBackup(7, list));
    // The wave dash is written as code page 932's "～"; the emoji, which it lacks, as "?".
    EXPECT_EQ(Bytes(paths.dataFile), kHeaderBytes + "No.0001,\x81\x60?\r\n");
    EXPECT_EQ(Bytes(BackupFile(paths, 7)), kHeaderBytes + "No.0001,\x81\x60?\r\n");
    EXPECT_EQ(list.Line(0), u"No.0001,〜\U0001F600");
}

TEST_F(StoreTest, MissingFileStartsEmptyAndWritesNoBackup) {
    WriteBytes(BackupFile(paths, 5), "last month");
    RosterStore store(paths);
    RosterList list;
    EXPECT_EQ(store.Load(list), LoadStatus::Missing);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(store.WriteBackup(5, list));
    EXPECT_EQ(Bytes(BackupFile(paths, 5)), "last month");
    EXPECT_FALSE(fs::exists(BackupFile(paths, 6)));

    // The first save creates the file; an empty roster is the header alone.
    ASSERT_TRUE(store.Save(list));
    EXPECT_EQ(Bytes(paths.dataFile), kHeaderBytes);
}

// Only a whole roster is taken in by a look: the header first, the last line ended.
TEST(WholeRosterTest, HeaderFirstAndLastLineEnded) {
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
        std::size_t entries;
    } cases[] = {
        {"empty", "", false, 0},
        {"header only", kHeaderBytes, true, 0},
        {"two entries", kHeaderBytes + "a\r\nb\r\n", true, 2},
        {"cut in the last line", kHeaderBytes + "a\r\nb", false, 2},
        {"cut between CR and LF", kHeaderBytes + "a\r", true, 1},
        {"header cut", kHeaderBytes.substr(0, 40), false, 0},
        {"no header", "No.0001,a\r\nNo.0002,b\r\n", false, 1},
        {"CR line ends", ToCp932(kDataFileHeader) + "\ra\rb\r", true, 2},
        {"LF line ends", ToCp932(kDataFileHeader) + "\na\n", true, 1},
        {"UTF-8 header", ToUtf8(kDataFileHeader) + "\r\na\r\n", true, 1},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + ToUtf8(kDataFileHeader) + "\n", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsWholeRoster(c.bytes), c.whole);
        EXPECT_EQ(EntryCount(c.bytes), c.entries);
    }
    EXPECT_EQ(BeforeName("/x/Data.csv", {2024, 3, 5, 9, 8, 7}), "Data_before_20240305_090807.csv");
}

// The closing backup never replaces a day's backup by one that lost two or more entries
// without keeping the older one beside the data file; one entry fewer replaces it as always.
TEST_F(StoreTest, BackupThatLostEntriesKeepsTheOlderOne) {
    WriteBytes(BackupFile(paths, 5), kHeaderBytes + "a\r\nb\r\nc\r\n");
    WriteBytes(paths.dataFile, kHeaderBytes + "a\r\nb\r\n");
    RosterStore store(paths);
    RosterList list;
    store.Load(list);
    fs::path kept;
    ASSERT_TRUE(store.WriteBackup(5, list, {2024, 3, 5, 18, 0, 0}, &kept));
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Bytes(BackupFile(paths, 5)), kHeaderBytes + "a\r\nb\r\n");

    list.Assign({});
    ASSERT_TRUE(store.Save(list));
    ASSERT_TRUE(store.WriteBackup(5, list, {2024, 3, 5, 18, 0, 0}, &kept));
    EXPECT_EQ(kept, paths.dataFolder / "Data_before_20240305_180000.csv");
    EXPECT_EQ(Bytes(kept), kHeaderBytes + "a\r\nb\r\n");
    EXPECT_EQ(Bytes(BackupFile(paths, 5)), kHeaderBytes);
}

TEST_F(StoreTest, BackupHoldsTheTextLastReadOrWritten) {
    WriteBytes(paths.dataFile, kHeaderBytes + "one\r\n");
    RosterStore store(paths);
    RosterList list;
    store.Load(list);
    ASSERT_TRUE(store.WriteBackup(25, list));
    EXPECT_EQ(Bytes(BackupFile(paths, 25)), kHeaderBytes + "one\r\n");

    list.Append(u"two");
    ASSERT_TRUE(store.Save(list));
    ASSERT_TRUE(store.WriteBackup(25, list));  // a second close on one day replaces the first
    EXPECT_EQ(Bytes(BackupFile(paths, 25)), kHeaderBytes + "one\r\ntwo\r\n");
    ASSERT_TRUE(store.WriteBackup(5, list));
    EXPECT_TRUE(fs::exists(paths.backupFolder / "DataBk 5.csv"));

    fs::remove_all(paths.backupFolder);
    EXPECT_FALSE(store.WriteBackup(25, list));
}

// The backup at closing comes from the data file while it holds what was last read or
// written; once another program changed or removed it, from the list this window holds.
TEST_F(StoreTest, BackupReadsTheFileOrWritesTheList) {
    const std::string a = "No.0001," + ToCp932(u"山田"), b = "No.0002," + ToCp932(u"佐藤");
    const std::string other = kHeaderBytes + a + "\r\n" + "No.0002,ZZZZ\r\n";
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> outside;  // another program, after the load
        std::string backup;
    };
    const std::string listBytes = kHeaderBytes + a + "\r\n" + b + "\r\n";
    const Case cases[] = {
        {"unchanged, CR LF", listBytes, [] {}, listBytes},
        {"unchanged, LF and no end on the last line", "x\n" + a + "\n" + b, [] {},
         "x\r\n" + a + "\r\n" + b + "\r\n"},
        {"unchanged, lone CR kept", "x\r\n" + a + "\r\r\n", [] {}, "x\r\n" + a + "\r\r\n"},
        {"rewritten with the same size", listBytes,
         [&] {
             ASSERT_EQ(other.size(), listBytes.size());
             WriteBytes(paths.dataFile, other);
         },
         listBytes},
        {"removed", "x\n" + a + "\n" + b + "\n", [&] { fs::remove(paths.dataFile); }, listBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(paths.dataFile, c.file);
        RosterStore store(paths);
        RosterList list;
        ASSERT_EQ(store.Load(list), LoadStatus::Loaded);
        c.outside();
        ASSERT_TRUE(store.WriteBackup(9, list));
        EXPECT_EQ(Bytes(BackupFile(paths, 9)), c.backup);
    }
}

// The save digests its bytes while it encodes them, and the load while it decodes them, a part
// at a time: the digest must be the one of the whole bytes, for rosters shorter and longer than
// a part, and for a file whose decoding stops half-way. A file of several megabytes is decoded
// in two halves at once: its lines come back in order, and a bad line in either half makes the
// file no code page 932 text.
TEST(EncodeDataFileTest, DigestIsTheOneOfTheBytes) {
    auto make = [](int count) {
        std::vector<std::u16string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(u"No." + std::u16string(4, static_cast<char16_t>(u'0' + i % 10)) +
                            u",名前" + std::u16string(static_cast<std::size_t>(i % 97), u'あ'));
        return lines;
    };
    const std::vector<std::u16string> small{u"No.0001,山田"}, large = make(3000),
                                                              halves = make(60000);
    for (const auto& lines : {std::vector<std::u16string>{}, small, large, halves}) {
        SCOPED_TRACE(lines.size());
        Digest digest;
        const std::string bytes = EncodeDataFile(lines, &digest);
        EXPECT_EQ(bytes, EncodeDataFile(lines));
        EXPECT_EQ(digest, DigestOf(bytes));
        const std::string broken = bytes + "\xFF\xFF\r\n";
        const std::size_t header = bytes.find('\n') + 1;
        const std::string brokenEarly =
            bytes.substr(0, header) + "\xFF\xFF\r\n" + bytes.substr(header);
        const std::string utf8 =
            ToUtf8(kDataFileHeader) + "\r\n" + ToUtf8(u"No.0001,山田") + "\r\n";
        for (const std::string* file : {&bytes, &broken, &brokenEarly, &utf8}) {
            Digest read;
            const DecodedRoster decoded = DecodeDataFile(*file, &read);
            EXPECT_EQ(read, DigestOf(*file));
            EXPECT_EQ(decoded.status, file == &bytes  ? LoadStatus::Loaded
                                      : file == &utf8 ? LoadStatus::Utf8
                                                      : LoadStatus::NotCp932);
            if (file == &bytes) {
                EXPECT_EQ(decoded.lines, lines);
            }
        }
    }
}

TEST_F(StoreTest, FailedSaveKeepsTheOldFileAndTheNewText) {
    RosterStore store(paths);
    RosterList list;
    store.Load(list);
    list.Append(u"first");
    ASSERT_TRUE(store.Save(list));
    const std::string old = Bytes(paths.dataFile);

    // The write itself fails half-way (file size limit): the old file is untouched.
    list.Append(std::u16string(5000, u'x'));
    {
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool ok = store.Save(list);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(Bytes(paths.dataFile), old);
    EXPECT_TRUE(OtherDataFiles().empty());
    const std::string newer = kHeaderBytes + "first\r\n" + std::string(5000, 'x') + "\r\n";
    // What was last read or written is still what the disk holds.
    std::optional<std::string> current;
    EXPECT_TRUE(store.Unchanged(current));

    // The backup at closing holds the newer text that the data file lacks.
    ASSERT_TRUE(store.WriteBackup(3, list));
    EXPECT_EQ(Bytes(BackupFile(paths, 3)), newer);

    // A folder where the data file is written.
    fs::remove(paths.dataFile);
    fs::create_directory(paths.dataFile);
    EXPECT_FALSE(store.Save(list));
    EXPECT_TRUE(fs::is_directory(paths.dataFile));
    EXPECT_TRUE(OtherDataFiles().empty());
    fs::remove(paths.dataFile);

    // The next save writes the whole list.
    ASSERT_TRUE(store.Save(list));
    EXPECT_EQ(Bytes(paths.dataFile), newer);
}

TEST_F(StoreTest, FailedSaveWhenTheDataFolderIsAPlainFile) {
    fs::remove_all(paths.dataFolder);
    WriteBytes(paths.dataFolder, "not a folder");
    RosterStore store(paths);
    RosterList list;
    EXPECT_EQ(store.Load(list), LoadStatus::Missing);
    list.Append(u"kept");
    EXPECT_FALSE(store.Save(list));
    EXPECT_EQ(Bytes(paths.dataFolder), "not a folder");
    ASSERT_TRUE(store.WriteBackup(2, list) == false);  // no backup folder either

    fs::remove(paths.dataFolder);
    fs::create_directory(paths.dataFolder);
    ASSERT_TRUE(store.Save(list));
    EXPECT_EQ(Bytes(paths.dataFile), kHeaderBytes + "kept\r\n");
}

TEST_F(StoreTest, UnreadableFolderInTheFilesPlaceIsMovedAsideOnlyByACompleteSave) {
    // A folder in the data file's place cannot be read (permission bits stop nothing as root).
    fs::create_directory(paths.dataFile);
    WriteBytes(paths.dataFile / "inside", "precious");
    WriteBytes(paths.dataFolder / "Data_unreadable.csv", "taken");
    RosterStore store(paths);
    RosterList list;
    list.Append(u"stale");
    EXPECT_EQ(store.Load(list), LoadStatus::Unreadable);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(store.keptAs(), paths.dataFolder / "Data_unreadable_2.csv");

    // A kept name taken meanwhile is not used: the next free one is.
    fs::create_directory(paths.dataFolder / "Data_unreadable_2.csv");
    list.Append(u"new");
    EXPECT_TRUE(store.Save(list));
    EXPECT_EQ(Bytes(paths.dataFolder / "Data_unreadable_3.csv" / "inside"), "precious");
    EXPECT_TRUE(fs::is_empty(paths.dataFolder / "Data_unreadable_2.csv"));
    EXPECT_TRUE(fs::is_regular_file(paths.dataFile));
    EXPECT_EQ(Bytes(paths.dataFolder / "Data_unreadable.csv"), "taken");
}

TEST_F(StoreTest, HundredThousandLinesLoadAndSaveFast) {
    RosterList list;
    std::vector<std::u16string> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back(u"No." + ZeroPad(i % 10000, 4) +
                        u",山田　太郎,やまだ　たろう,100-0005,東京都千代田区丸の内１丁目,03-1234-"
                        u"5678,,S50.1.5,1975/01/05,OFF,OFF,OFF,OFF,2024/03/05 09:07:41,○,1,,,,,,");
    list.Assign(lines);
    const auto start = std::chrono::steady_clock::now();
    RosterStore store(paths);
    ASSERT_TRUE(store.Save(list));
    RosterStore again(paths);
    RosterList loaded;
    ASSERT_EQ(again.Load(loaded), LoadStatus::Loaded);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(loaded.Lines(), lines);
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

// The window's roster commands: the Total field and the messages.
using RecordingControls = MemoryControls;

class FixedSystem : public SystemInfo {
public:
    std::u16string path;
    std::u16string ExecutablePath() override { return path; }
    std::u16string ComputerName() override { return u"PC"; }
};

class RosterCommandsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        system.path = PathText(dir / "zorvel");
        Platform platform;
        platform.controls = &controls;
        platform.boxes = &boxes;
        clock.now = {2024, 3, 5, 9, 7, 41};
        platform.clock = &clock;
        platform.system = &system;
        dlg = std::make_unique<CzorvelDlg>(platform, nullptr);
        dlg->InitPaths();
    }
    RecordingControls controls;
    RecordingBoxes boxes;
    FixedClock clock;
    FixedSystem system;
    std::unique_ptr<CzorvelDlg> dlg;
};

TEST_F(RosterCommandsTest, LoadAndSaveShowTheTotal) {
    WriteBytes(paths.dataFile, kHeaderBytes + "a\r\n\r\nb\r\n");
    dlg->LoadRoster();
    EXPECT_EQ(controls.Text(id::kTotal), u"3");
    EXPECT_TRUE(boxes.shown.empty());
    dlg->roster().Delete(0);
    dlg->SaveRoster(RosterChange::Deleted(u"a", 0));
    EXPECT_EQ(controls.Text(id::kTotal), u"2");
    EXPECT_EQ(Bytes(paths.dataFile), kHeaderBytes + "\r\nb\r\n");

    clock.now.day = 5;
    EXPECT_TRUE(dlg->WriteBackup());
    EXPECT_EQ(Bytes(paths.backupFolder / "DataBk 5.csv"), kHeaderBytes + "\r\nb\r\n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RosterCommandsTest, WriteFailuresShowTheMessage) {
    dlg->LoadRoster();
    EXPECT_EQ(controls.Text(id::kTotal), u"0");
    // No folder for the data file: neither it nor the backup can be written.
    fs::remove_all(paths.dataFolder);
    WriteBytes(paths.dataFolder, "");
    dlg->roster().Append(u"x");
    dlg->SaveRoster(RosterChange::Added(u"x", false));
    EXPECT_EQ(controls.Text(id::kTotal), u"1");
    EXPECT_FALSE(dlg->WriteBackup());
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& b : boxes.shown) {
        EXPECT_EQ(b.text, u"データ書き込みでエラーが発生しました。");
        EXPECT_EQ(b.icon, BoxIcon::Exclamation);
        EXPECT_EQ(b.buttons, BoxButtons::Ok);
    }
}

TEST_F(RosterCommandsTest, FileNotTakenAsItIsIsReportedOnceByName) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string says;
    };
    const Case cases[] = {
        {"NUL bytes", kHeaderBytes + std::string("a\0b\r\n", 5), u"Shift_JIS"},
        {"UTF-8", "\xEF\xBB\xBF" + ToUtf8(kDataFileHeader) + "\r\n", u"UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(paths.dataFolder);
        fs::create_directories(paths.backupFolder);
        WriteBytes(paths.dataFile, c.bytes);
        boxes.shown.clear();
        dlg = std::make_unique<CzorvelDlg>(dlg->p, nullptr);
        dlg->InitPaths();
        dlg->LoadRoster();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(Contains(boxes.shown[0].text, c.says));
        EXPECT_TRUE(Contains(boxes.shown[0].text, PathText(paths.dataFile)));
        EXPECT_TRUE(
            Contains(boxes.shown[0].text, PathText(paths.dataFolder / "Data_unreadable.csv")));
        dlg->roster().Append(u"x");
        dlg->SaveRoster(RosterChange::Added(u"x", false));
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(Bytes(paths.dataFolder / "Data_unreadable.csv"), c.bytes);
        EXPECT_EQ(Bytes(paths.dataFile), kHeaderBytes + "x\r\n");
    }
}

}  // namespace
}  // namespace zl
