// Saving a data file that other windows change: the byte comparison, the store's view of what
// the file held, applying one change to other lines, the saver with its lock and pending
// changes, and the fcntl lock between processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>

#include "platform/CodePage932.h"
#include "platform/DataFileLock.h"
#include "platform/FileCompare.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/SharedSave.h"
#include "tests/unit/TempFolder.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

std::u16string Line(const char16_t* no, const char16_t* name, const char16_t* votes = u"1") {
    return std::u16string(u"No.") + no + u"," + name + u",,,,,,,    /  /  ,OFF,OFF,OFF,OFF," +
           u"2024/01/01 10:00:00,○," + votes + u",,,,,,";
}

TEST(CompareFileTest, TellsEveryDifferenceAndGivesTheFileBytes) {
    TempFolder temp("zorvel-compare");
    const fs::path file = temp.path() / "f";
    // Longer than one part of the comparison, so that a late difference is seen too.
    std::string base(9000000, 'a');
    for (std::size_t i = 0; i < base.size(); i += 7) base[i] = static_cast<char>('a' + i % 26);
    struct Case {
        const char* what;
        std::string onDisk;
        FileMatch match;
    };
    std::string late = base, early = base;
    late[8500000] = '#';
    early[3] = '#';
    const Case cases[] = {
        {"same", base, FileMatch::Same},
        {"same size, a late byte", late, FileMatch::Different},
        {"same size, an early byte", early, FileMatch::Different},
        {"shorter", base.substr(0, 4500000), FileMatch::Different},
        {"longer", base + "x", FileMatch::Different},
        {"empty", "", FileMatch::Different},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file, c.onDisk);
        std::string current = "stale";
        EXPECT_EQ(CompareFile(file, DigestOf(base), current), c.match);
        EXPECT_EQ(current, c.match == FileMatch::Same ? "" : c.onDisk);
    }
    std::string current;
    EXPECT_EQ(CompareFile(temp.path() / "none", DigestOf(base), current), FileMatch::Missing);
    EXPECT_EQ(CompareFile(temp.path(), DigestOf(base), current), FileMatch::Unreadable);
}

// A program folder whose data file another window rewrites.
class SharedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = Paths::FromExecutable(PathText(temp.path() / "zorvel"));
        fs::create_directories(paths.backupFolder);
    }
    void Write(const std::vector<std::u16string>& lines) {
        WriteBytes(paths.dataFile, EncodeDataFile(lines));
    }
    TempFolder temp{"zorvel-shared"};
    Paths paths;
};

TEST_F(SharedStoreTest, UnchangedFollowsWhatWasLastReadOrWritten) {
    RosterStore store(paths);
    RosterList list;
    std::optional<std::string> current;
    // Missing at the start: unchanged while missing; a file another window made is a change.
    EXPECT_EQ(store.Load(list), LoadStatus::Missing);
    EXPECT_TRUE(store.Unchanged(current));
    Write({Line(u"0001", u"一")});
    EXPECT_FALSE(store.Unchanged(current));
    ASSERT_TRUE(current);
    std::vector<std::u16string> lines;
    EXPECT_EQ(store.Take(current, lines), LoadStatus::Loaded);
    EXPECT_EQ(lines, std::vector<std::u16string>{Line(u"0001", u"一")});
    EXPECT_TRUE(store.Unchanged(current));
    EXPECT_TRUE(store.QuickUnchanged());

    // The same size and time, one vote more: still a change.
    const auto time = fs::last_write_time(paths.dataFile);
    Write({Line(u"0001", u"一", u"2")});
    fs::last_write_time(paths.dataFile, time);
    EXPECT_FALSE(store.Unchanged(current));

    // Written by this store: unchanged again, also for the quick look.
    list.Assign({Line(u"0001", u"一", u"3")});
    ASSERT_TRUE(store.Save(list));
    EXPECT_TRUE(store.Unchanged(current));
    EXPECT_TRUE(store.QuickUnchanged());

    // A file that is no text: a change once; taken, it is what was seen.
    WriteBytes(paths.dataFile, std::string("No.\r\n\x82\xA0\x85\r\n"));
    EXPECT_FALSE(store.QuickUnchanged());
    EXPECT_FALSE(store.Unchanged(current));
    EXPECT_EQ(store.Take(current, lines), LoadStatus::NotCp932);
    EXPECT_TRUE(store.Unchanged(current));

    // Deleted: a change, taken as missing.
    fs::remove(paths.dataFile);
    EXPECT_FALSE(store.Unchanged(current));
    EXPECT_FALSE(current);
    EXPECT_EQ(store.Take(current, lines), LoadStatus::Missing);
    EXPECT_TRUE(store.Unchanged(current));
}

TEST(ApplyChangeTest, OneChangeOnTheFilesCurrentLines) {
    const std::u16string a = Line(u"0001", u"一"), b = Line(u"0002", u"二"),
                         c = Line(u"0003", u"三"), b2 = Line(u"0002", u"二", u"5"),
                         last = Line(u"9999", u"終");
    struct Case {
        const char* what;
        std::vector<std::u16string> lines;
        RosterChange change;
        std::optional<bool> answer;  // to the 9999 question; nullopt: must not be asked
        std::vector<std::u16string> after;
        ChangeOutcome outcome;
        int index;
    };
    const std::u16string added = Line(u"0003", u"新");
    const Case cases[] = {
        {"add after another window's entry",
         {a, b, c},
         RosterChange::Added(Line(u"0002", u"新"), false),
         std::nullopt,
         {a, b, c, Line(u"0004", u"新")},
         ChangeOutcome::Applied,
         3},
        {"add to an emptied file",
         {},
         RosterChange::Added(added, false),
         std::nullopt,
         {Line(u"0001", u"新")},
         ChangeOutcome::Applied,
         0},
        {"add past 9999, agreed now",
         {a, last},
         RosterChange::Added(added, false),
         true,
         {a, last, Line(u"0000", u"新")},
         ChangeOutcome::Applied,
         2},
        {"add past 9999, refused",
         {a, last},
         RosterChange::Added(added, false),
         false,
         {a, last},
         ChangeOutcome::Cancelled,
         -1},
        {"add past 9999, agreed before",
         {last},
         RosterChange::Added(added, true),
         std::nullopt,
         {last, Line(u"0000", u"新")},
         ChangeOutcome::Applied,
         1},
        {"update a line that moved",
         {c, a, b},
         RosterChange::Updated(a, Line(u"0001", u"壱"), 0),
         std::nullopt,
         {c, Line(u"0001", u"壱"), b},
         ChangeOutcome::Applied,
         1},
        {"update among equal lines: the nearest",
         {a, b, a, a},
         RosterChange::Updated(a, c, 3),
         std::nullopt,
         {a, b, a, Line(u"0001", u"三")},
         ChangeOutcome::Applied,
         3},
        {"update a line that another window renumbered: the file's No. stays",
         {Line(u"0001", u"三"), Line(u"0002", u"一"), Line(u"0003", u"二")},
         RosterChange::Updated(b, Line(u"0002", u"弐"), 1),
         std::nullopt,
         {Line(u"0001", u"三"), Line(u"0002", u"一"), Line(u"0003", u"弐")},
         ChangeOutcome::Applied,
         2},
        {"update a line changed elsewhere",
         {a, b2, c},
         RosterChange::Updated(b, Line(u"0002", u"弐"), 1),
         std::nullopt,
         {a, b2, c},
         ChangeOutcome::NotFound,
         1},
        {"update a line deleted elsewhere",
         {a, c},
         RosterChange::Updated(b, b2, 1),
         std::nullopt,
         {a, c},
         ChangeOutcome::NotFound,
         -1},
        {"delete a line that moved",
         {c, a, b},
         RosterChange::Deleted(b, 1),
         std::nullopt,
         {c, a},
         ChangeOutcome::Applied,
         2},
        {"delete a line that another window renumbered",
         {Line(u"0001", u"二"), Line(u"0002", u"一")},
         RosterChange::Deleted(b, 1),
         std::nullopt,
         {Line(u"0002", u"一")},
         ChangeOutcome::Applied,
         0},
        {"delete a line deleted elsewhere",
         {a, c},
         RosterChange::Deleted(b, 1),
         std::nullopt,
         {a, c},
         ChangeOutcome::NotFound,
         -1},
        {"delete a line changed elsewhere",
         {a, b2},
         RosterChange::Deleted(b, 1),
         std::nullopt,
         {a, b2},
         ChangeOutcome::NotFound,
         1},
        {"rewrite the current lines",
         {a, b},
         RosterChange::Rewritten([](std::vector<std::u16string> l) {
             std::reverse(l.begin(), l.end());
             return l;
         }),
         std::nullopt,
         {b, a},
         ChangeOutcome::Applied,
         -1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<std::u16string> lines = t.lines;
        bool asked = false;
        const ChangeResult r = ApplyChange(t.change, lines, [&] {
            asked = true;
            return t.answer.value_or(true);
        });
        EXPECT_EQ(asked, t.answer.has_value());
        EXPECT_EQ(lines, t.after);
        EXPECT_EQ(r.outcome, t.outcome);
        EXPECT_EQ(r.index, t.index);
    }
    EXPECT_EQ(EntryName(u"No.0007,山田~太郎,やまだ"), u"No.0007 山田,太郎");
}

// A lock that is held by another window for a given number of tries.
class FakeLock : public DataFileLock {
public:
    LockResult TryLock(const fs::path&, std::u16string_view computer,
                       std::u16string& heldBy) override {
        ++tries;
        if (failed) return LockResult::Failed;
        if (heldTries > 0) {
            --heldTries;
            heldBy = u"PC「B」";
            return LockResult::HeldElsewhere;
        }
        holder = computer;
        ++taken;
        return LockResult::Taken;
    }
    void Unlock() override { ++released; }
    int heldTries = 0, tries = 0, taken = 0, released = 0;
    bool failed = false;
    std::u16string holder;
};
class CountingPause : public Pause {
public:
    void Wait(int ms) override { waited += ms; }
    int waited = 0;
};
class Cursor : public WaitCursor {
public:
    void Show(bool on) override { shown.push_back(on); }
    std::vector<bool> shown;
};

// Another program copies a file over the shared one in place, a part at each wait: the look
// waits while the file grows and takes it in once whole; a file that stays cut is unreadable.
class WritingPause : public Pause {
public:
    void Wait(int ms) override {
        waited += ms;
        if (!parts.empty()) {
            WriteBytes(file, parts.front());
            parts.erase(parts.begin());
        }
    }
    fs::path file;
    std::vector<std::string> parts;  // the file after each wait
    int waited = 0;
};

TEST_F(SharedStoreTest, LookWaitsForAFileStillBeingWritten) {
    const std::vector<std::u16string> lines = {
        Line(u"0001", u"一"), Line(u"0002", u"二"), Line(u"0003", u"三"),
        Line(u"0004", u"四"), Line(u"0005", u"五"), Line(u"0006", u"六"),
        Line(u"0007", u"七"), Line(u"0008", u"八"), Line(u"0009", u"九")};
    const std::string whole = EncodeDataFile(lines);
    const std::vector<std::u16string> mine(lines.begin(), lines.begin() + 8);
    struct Case {
        const char* what;
        std::vector<std::string> parts;
        bool takenIn;
        LoadStatus found;
    };
    const Case cases[] = {
        {"growing, then whole",
         {whole.substr(0, 300), whole.substr(0, 600), whole},
         true,
         LoadStatus::Loaded},
        {"stays cut", {whole.substr(0, 300)}, false, LoadStatus::Unreadable},
        {"growing longer than the looks",
         {"1", "12", "123", "1234", "12345", "123456", whole},
         false,
         LoadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(mine);
        RosterStore store(paths);
        RosterList list;
        store.Load(list);
        WritingPause pause;
        pause.file = paths.dataFile;
        pause.parts = c.parts;
        SharedSaver saver(store, paths.dataFile, nullptr, &pause, nullptr);
        WriteBytes(paths.dataFile, whole.substr(0, 100));
        const LookReport r = saver.Look(list, true);
        EXPECT_EQ(r.takenIn, c.takenIn);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(list.Count(), c.takenIn ? 9 : 8);
        EXPECT_LE(pause.waited, SharedSaver::kWholeLooks * SharedSaver::kWholeWaitMs);
    }
}

TEST_F(SharedStoreTest, SaverWaitsForTheLockAndKeepsChangesPendingUntilWritten) {
    Write({Line(u"0001", u"一")});
    RosterStore store(paths);
    RosterList list;
    store.Load(list);
    FakeLock lock;
    CountingPause pause;
    Cursor cursor;
    SharedSaver saver(store, paths.dataFile, &lock, &pause, &cursor);
    std::vector<RosterChange> pending;

    // Held for longer than the wait: nothing written, the change pending and in the backup.
    lock.heldTries = 1000;
    list.Append(Line(u"0002", u"二"));
    pending.push_back(RosterChange::Added(Line(u"0002", u"二"), false));
    SaveReport r = saver.Save(list, pending, u"A", true, {});
    EXPECT_TRUE(r.held);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.heldBy, u"PC「B」");
    EXPECT_EQ(pause.waited, SharedSaver::kWaitMs);
    EXPECT_EQ(cursor.shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(ReadWholeFile(paths.dataFile), EncodeDataFile({Line(u"0001", u"一")}));
    ASSERT_TRUE(store.WriteBackup(5, list));
    EXPECT_EQ(ReadWholeFile(BackupFile(paths, 5)),
              EncodeDataFile({Line(u"0001", u"一"), Line(u"0002", u"二")}));

    // Without waiting (the file watch), a held lock is tried once.
    r = saver.Save(list, pending, u"A", false, {});
    EXPECT_TRUE(r.held);
    EXPECT_EQ(pause.waited, SharedSaver::kWaitMs);

    // Freed within the wait, after another window added an entry: both pending changes are
    // applied in order to its lines.
    lock.heldTries = 3;
    Write({Line(u"0001", u"一"), Line(u"0002", u"外")});
    list.Replace(0, Line(u"0001", u"壱"));
    pending.push_back(RosterChange::Updated(Line(u"0001", u"一"), Line(u"0001", u"壱"), 0));
    r = saver.Save(list, pending, u"A", true, {});
    EXPECT_FALSE(r.held);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.merged);
    ASSERT_EQ(r.results.size(), 2u);
    EXPECT_EQ(r.results[0].index, 2);
    EXPECT_EQ(r.results[1].index, 0);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(lock.holder, u"A");
    EXPECT_EQ(lock.taken, lock.released);
    const std::vector<std::u16string> want = {Line(u"0001", u"壱"), Line(u"0002", u"外"),
                                              Line(u"0003", u"二")};
    EXPECT_EQ(list.Lines(), want);
    EXPECT_EQ(ReadWholeFile(paths.dataFile), EncodeDataFile(want));

    // Holds nest: the lock is taken once and released by the last Unlock.
    std::u16string heldBy;
    LockResult result = LockResult::Failed;
    const int taken = lock.taken;
    ASSERT_TRUE(saver.Lock(u"A", true, result, heldBy));
    pending.push_back(RosterChange::Deleted(Line(u"0002", u"外"), 1));
    list.Delete(1);
    EXPECT_TRUE(saver.Save(list, pending, u"A", true, {}).written);
    EXPECT_EQ(lock.taken, taken + 1);
    EXPECT_EQ(lock.released, taken);
    saver.Unlock();
    EXPECT_EQ(lock.released, taken + 1);

    // No lock file can be made: no lock, no write; the save waits as for a held lock and the
    // change stays pending.
    lock.failed = true;
    const int waited = pause.waited;
    list.Append(Line(u"0004", u"四"));
    pending.push_back(RosterChange::Added(Line(u"0004", u"四"), false));
    r = saver.Save(list, pending, u"A", true, {});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.held);
    EXPECT_EQ(r.lock, LockResult::Failed);
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(pause.waited, waited + SharedSaver::kWaitMs);
    EXPECT_EQ(lock.released, taken + 1);
}

// The look at the file runs beside the encoding of the list, which stops when the file looks
// changed: a file only touched is still written from the list, one rewritten by another window
// is taken in first, and a roster large enough to encode for a while is written whole.
TEST_F(SharedStoreTest, SaverLooksAtTheFileWhileEncodingTheList) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < 30000; ++i) lines.push_back(Line(u"0001", u"山田　太郎"));
    Write(lines);
    RosterStore store(paths);
    RosterList list;
    store.Load(list);
    FakeLock lock;
    SharedSaver saver(store, paths.dataFile, &lock, nullptr, nullptr);
    std::vector<RosterChange> pending;

    struct Case {
        const char* what;
        std::function<void()> meanwhile;  // what another program does to the file before
        bool merged;
    } cases[] = {
        {"nothing", [] {}, false},
        {"touched, the same bytes",
         [&] {
             fs::last_write_time(paths.dataFile,
                                 fs::last_write_time(paths.dataFile) + std::chrono::seconds(5));
         },
         false},
        {"rewritten with one more entry",
         [&] {
             std::vector<std::u16string> other = list.Lines();
             other.push_back(Line(u"9000", u"外"));
             Write(other);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.meanwhile();
        const int before = list.Count();
        list.Append(Line(u"0002", u"二"));
        pending.push_back(RosterChange::Added(Line(u"0002", u"二"), false));
        const SaveReport r = saver.Save(list, pending, u"A", true, {});
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.merged, c.merged);
        EXPECT_TRUE(pending.empty());
        // Taken in: the other window's entry, then this window's.
        EXPECT_EQ(list.Count(), before + (c.merged ? 2 : 1));
        if (c.merged) {
            EXPECT_EQ(list.Line(before), Line(u"9000", u"外"));
        }
        EXPECT_EQ(ReadWholeFile(paths.dataFile), EncodeDataFile(list.Lines()));
        std::optional<std::string> current;
        EXPECT_TRUE(store.Unchanged(current));
    }
}

// The real lock, between processes: a second process is refused and told who holds it, and a
// holder killed with -9 leaves the lock free. The lock file lies beside the link's target.
TEST(DataFileLockTest, OneHolderAcrossProcessesAndFreeAfterAKill) {
    TempFolder temp("zorvel-lock");
    fs::create_directories(temp.path() / "shared");
    fs::create_directories(temp.path() / "a" / "data");
    const fs::path data = temp.path() / "a" / "data" / "Data.csv";
    fs::create_symlink(temp.path() / "shared" / "Roster.csv", data);
    EXPECT_EQ(LockFileOf(data), temp.path() / "shared" / "Roster.csv.lock");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SystemDataFileLock lock;
        std::u16string heldBy;
        const char ok = lock.TryLock(data, u"PC", heldBy) == LockResult::Taken ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char ok = 'n';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    SystemDataFileLock lock;
    std::u16string heldBy;
    EXPECT_EQ(lock.TryLock(data, u"PC", heldBy), LockResult::HeldElsewhere);
    EXPECT_TRUE(heldBy.starts_with(u"PC「PC」のユーザー「")) << ToUtf8(heldBy);
    EXPECT_TRUE(heldBy.ends_with(u"（プロセス " + FromUtf8(std::to_string(child)) + u"）"))
        << ToUtf8(heldBy);

    // The killed holder's second lock file stays; its process is gone, so it is taken over.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(SavingFileOf(data)));
    EXPECT_EQ(lock.TryLock(data, u"PC", heldBy), LockResult::Taken);
    EXPECT_NE(heldBy.find(u"そのプロセスが終了しているため引き継ぎました"), heldBy.npos)
        << ToUtf8(heldBy);
    EXPECT_TRUE(ReadWholeFile(LockFileOf(data)).value_or("").starts_with("PC,"));
    EXPECT_TRUE(ReadWholeFile(SavingFileOf(data)).value_or("").starts_with("PC,"));
    lock.Unlock();
    EXPECT_EQ(ReadWholeFile(LockFileOf(data)), std::string());
    EXPECT_FALSE(fs::exists(SavingFileOf(data)));
}

// What stands beside the data file decides the lock: a second lock file of another computer
// holds it until it is older than any save; a folder in a lock file's place and LibreOffice's
// lock file keep it too, each telling why or whom.
TEST(DataFileLockTest, LockFilesBesideTheDataFile) {
    TempFolder temp("zorvel-lock");
    const fs::path data = temp.path() / "Data.csv";
    const long long now = static_cast<long long>(::time(nullptr));
    struct Case {
        const char* what;
        fs::path file;        // made before the try
        std::string content;  // empty: a folder
        LockResult result;
        std::u16string said;  // what `said` holds, or contains for Taken
    } cases[] = {
        {"another computer saving now", SavingFileOf(data),
         LockFileContent(u"OTHER", u"taro", 5, now - 10), LockResult::HeldElsewhere,
         u"PC「OTHER」のユーザー「taro」（プロセス 5）"},
        {"another computer's left over", SavingFileOf(data),
         LockFileContent(u"OTHER", u"taro", 5, now - 1000), LockResult::Taken,
         u"5分より前のものであるため引き継ぎました"},
        {"a folder as the lock file", LockFileOf(data), "", LockResult::Failed,
         PathText(LockFileOf(data)) + u"\nその場所にフォルダがあります。"},
        {"a folder as the second lock file", SavingFileOf(data), "", LockResult::Failed,
         PathText(SavingFileOf(data)) + u"\nその場所にフォルダがあります。"},
        {"LibreOffice has it open", OfficeLockOf(data),
         "山田 花子,yamada,OFFICE\\,PC,13.12.2026 10:00,file:///home/yamada/.config;",
         LockResult::OpenInOffice, u"「山田 花子」（PC「OFFICE,PC」）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(c.file);
        if (c.content.empty())
            fs::create_directory(c.file);
        else
            WriteBytes(c.file, c.content);
        SystemDataFileLock lock;
        std::u16string said;
        EXPECT_EQ(lock.TryLock(data, u"PC", said), c.result);
        if (c.result == LockResult::Taken)
            EXPECT_NE(said.find(c.said), said.npos) << ToUtf8(said);
        else
            EXPECT_EQ(said, c.said) << ToUtf8(said);
        lock.Unlock();
        fs::remove_all(c.file);
    }
    // A new lock file: the modes the umask allows of 0666.
    const mode_t mask = ::umask(002);
    fs::remove(LockFileOf(data));
    SystemDataFileLock lock;
    std::u16string said;
    ASSERT_EQ(lock.TryLock(data, u"PC", said), LockResult::Taken);
    EXPECT_EQ(fs::status(LockFileOf(data)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read);
    lock.Unlock();
    ::umask(mask);
}

TEST(DataFileLockTest, HolderNamedFromTheLockFile) {
    EXPECT_EQ(HolderFromLockFile(LockFileContent(u"事務所PC", u"hanako", 12)),
              u"PC「事務所PC」のユーザー「hanako」（プロセス 12）");
    EXPECT_EQ(HolderFromLockFile(""), u"別のウィンドウ");
}

}  // namespace
}  // namespace zl
