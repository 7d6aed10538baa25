// Saving a roster that windows on other machines or in other program folders may change at the
// same time. Before every write the data file is compared with what this window last read or
// wrote; when another window changed it, this window's changes are applied again to the file's
// current lines instead of writing the window's whole list over them. One writer at a time
// passes, under the data file's lock.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"
#include "roster/DataFile.h"
#include "roster/EntryMatch.h"
#include "roster/RosterList.h"

namespace zl {

// One change a window made to its list, in a form that can be applied to other lines.
struct RosterChange {
    enum class Kind { Add, Update, Delete, Rewrite };
    using Rewriter = std::function<std::vector<std::u16string>(std::vector<std::u16string>)>;

    Kind kind = Kind::Add;
    std::u16string before;        // Update, Delete: the line as this window had it (its No. aside)
    std::u16string after;         // Add, Update: the new line (Update: its No. from the file)
    int index = -1;               // Update, Delete: where the line stood in this window's list
    bool past9999Agreed = false;  // Add: the user agreed to a number past 9999 already
    Rewriter rewrite;             // Rewrite: the whole list at once (sort, shortening, reset)

    static RosterChange Added(std::u16string line, bool past9999Agreed);
    static RosterChange Updated(std::u16string before, std::u16string after, int index);
    static RosterChange Deleted(std::u16string line, int index);
    static RosterChange Rewritten(Rewriter rewrite);
};

enum class ChangeOutcome {
    Applied,
    NotFound,   // Update or Delete: the line was changed or deleted in the other window
    Cancelled,  // Add: the number past 9999 was refused
};
struct ChangeResult {
    ChangeOutcome outcome = ChangeOutcome::Applied;
    // Add, Update: the entry's position now; Delete: where the line was removed; NotFound: the
    // entry as another window changed it (TraceEntry), -1 when it was deleted.
    int index = -1;
};

// Applies one change to the lines as the data file now holds them. Add numbers the new line
// from the current last line, asking `allowPast9999` when that number passes 9999 and the user
// has not agreed yet; Update and Delete find their line by its text apart from the No. (FindEntry),
// and Update keeps the No. the file gives it.
ChangeResult ApplyChange(const RosterChange& change, std::vector<std::u16string>& lines,
                         const std::function<bool()>& allowPast9999);

// How messages name an entry: its No. and name, "No.0003 山田　太郎".
std::u16string EntryName(std::u16string_view line);

struct SaveReport {
    bool written = false;  // the data file now holds the list
    // The lock was not taken (another window or LibreOffice holds it, or its file cannot be
    // used): nothing written, changes pending. `lock` tells which, `heldBy` what the lock said.
    bool held = false;
    LockResult lock = LockResult::Taken;
    std::u16string heldBy;
    std::u16string tookOver;  // a lock left behind that this save took over, as the lock says
    // The data file vanished or lies on another file system than when read (an unmounted
    // share): nothing written, changes pending.
    bool unreachable = false;
    // The file held two or more entries fewer than this window last saw: the window's list was
    // first kept under this name.
    std::filesystem::path keptBefore;
    // Another window had changed the file since this window last read or wrote it: how the
    // file was read, and one result per pending change in order (none when the file was no
    // roster that the changes could be applied to; the window's list is then written).
    bool merged = false;
    LoadStatus found = LoadStatus::Loaded;
    std::vector<ChangeResult> results;
};

// What a look of the file watch found.
struct LookReport {
    bool changed = false;                   // the file is no longer what was last read or written
    bool takenIn = false;                   // its entries are now the list
    bool unreachable = false;               // see SaveReport
    LoadStatus found = LoadStatus::Loaded;  // changed: how the file was read
    std::filesystem::path keptBefore;       // see SaveReport
    bool keepFailed = false;  // the window's list could not be kept aside: nothing taken in
};

class SharedSaver {
public:
    // `lock`, `pause` and `cursor` may be null (no lock, no waiting).
    SharedSaver(RosterStore& store, std::filesystem::path dataFile, DataFileLock* lock,
                Pause* pause, WaitCursor* cursor)
        : store_(store),
          dataFile_(std::move(dataFile)),
          lock_(lock),
          pause_(pause),
          cursor_(cursor) {}

    // Where kept copies take their time from.
    void SetClock(Clock* clock) { clock_ = clock; }

    // Takes the data file's lock, waiting up to about 5 seconds when `wait` is set; holds
    // nest. False with `result` and `said` set when it was not taken (held elsewhere, or its
    // file cannot be used); `said` also tells of a lock left behind that was taken over.
    bool Lock(std::u16string_view computer, bool wait, LockResult& result, std::u16string& said);
    void Unlock();

    // The look of the file watch: when the data file changed, its entries become the list
    // (only a whole roster; the list kept aside first when the file lost entries).
    LookReport Look(RosterList& list, bool thorough);

    // Writes the list after the changes in `pending` (the newest last), which the list already
    // holds. When the data file changed since this window last read or wrote it, the list
    // becomes the file's lines with the pending changes applied. Pending changes are dropped
    // once written; when the lock stays held or the write fails they stay for the next save.
    SaveReport Save(RosterList& list, std::vector<RosterChange>& pending,
                    std::u16string_view computer, bool wait,
                    const std::function<bool()>& allowPast9999);

    static constexpr int kWaitMs = 5000;  // how long a save waits for the lock
    static constexpr int kStepMs = 200;   // how often it looks again
    // How long a look waits before it looks again at a file that is no whole roster.
    static constexpr int kWholeWaitMs = 2000;
    static constexpr int kWholeLooks = 5;  // looks at a file still being written, at most
    // How often a save starts again when the file changed right before its rename.
    static constexpr int kRounds = 5;

private:
    // Whether the data file still holds what was last read or written (`current` receives its
    // bytes when not), looked at while the list is encoded into `bytes`; `bytes` stays empty
    // when the encoding stopped because the file changed or looked changed.
    bool LookWhileEncoding(const RosterList& list, std::optional<std::string>& current,
                           std::string& bytes, Digest& digest);

    // The file changed since the last look (`current`: its bytes, nullopt when unreadable):
    // takes it in as Take does, only when it is a whole roster, else after a second look about
    // 2 seconds later; still none, it is taken as unreadable. `again`: the second look found
    // the file unchanged after all. The lines when taken, and the list kept aside first when
    // the file holds two or more entries fewer than last seen (`keptBefore`; `keepFailed` when
    // that copy could not be written, and nothing is taken).
    LoadStatus TakeChanged(std::optional<std::string> current, const RosterList& list,
                           std::vector<std::u16string>& lines, bool& again,
                           std::filesystem::path& keptBefore, bool& keepFailed);

    RosterStore& store_;
    std::filesystem::path dataFile_;
    Clock* clock_ = nullptr;
    DataFileLock* lock_;
    Pause* pause_;
    WaitCursor* cursor_;
    int depth_ = 0;          // holds of the lock by this window
    bool lockless_ = false;  // held without a lock: the data file's folder is missing
};

}  // namespace zl
