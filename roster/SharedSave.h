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
    bool written = false;   // the data file now holds the list
    bool held = false;      // another window kept the lock: nothing written, changes pending
    std::u16string heldBy;  // held: the holder as the lock file names it
    // Another window had changed the file since this window last read or wrote it: how the
    // file was read, and one result per pending change in order (none when the file was no
    // roster that the changes could be applied to; the window's list is then written).
    bool merged = false;
    LoadStatus found = LoadStatus::Loaded;
    std::vector<ChangeResult> results;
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

    // Takes the data file's lock, waiting up to about 5 seconds when `wait` is set; holds
    // nest. False with `heldBy` set when another window keeps it.
    bool Lock(std::u16string_view computer, bool wait, std::u16string& heldBy);
    void Unlock();

    // Writes the list after the changes in `pending` (the newest last), which the list already
    // holds. When the data file changed since this window last read or wrote it, the list
    // becomes the file's lines with the pending changes applied. Pending changes are dropped
    // once written; when the lock stays held or the write fails they stay for the next save.
    SaveReport Save(RosterList& list, std::vector<RosterChange>& pending,
                    std::u16string_view computer, bool wait,
                    const std::function<bool()>& allowPast9999);

    static constexpr int kWaitMs = 5000;  // how long a save waits for the lock
    static constexpr int kStepMs = 200;   // how often it looks again

private:
    // Whether the data file still holds what was last read or written (`current` receives its
    // bytes when not), looked at while the list is encoded into `bytes`; `bytes` stays empty
    // when the encoding stopped because the file changed or looked changed.
    bool LookWhileEncoding(const RosterList& list, std::optional<std::string>& current,
                           std::string& bytes, Digest& digest);

    RosterStore& store_;
    std::filesystem::path dataFile_;
    DataFileLock* lock_;
    Pause* pause_;
    WaitCursor* cursor_;
    int depth_ = 0;          // holds of the lock by this window
    bool lockless_ = false;  // the lock file could not be made: saves go on without it
};

}  // namespace zl
