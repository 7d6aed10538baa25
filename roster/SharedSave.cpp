#include "roster/SharedSave.h"

#include <atomic>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/RunBeside.h"
#include "roster/RosterLine.h"

namespace zl {

RosterChange RosterChange::Added(std::u16string line, bool past9999Agreed) {
    RosterChange c;
    c.kind = Kind::Add;
    c.after = std::move(line);
    c.past9999Agreed = past9999Agreed;
    return c;
}

RosterChange RosterChange::Updated(std::u16string before, std::u16string after, int index) {
    RosterChange c;
    c.kind = Kind::Update;
    c.before = std::move(before);
    c.after = std::move(after);
    c.index = index;
    return c;
}

RosterChange RosterChange::Deleted(std::u16string line, int index) {
    RosterChange c;
    c.kind = Kind::Delete;
    c.before = std::move(line);
    c.index = index;
    return c;
}

RosterChange RosterChange::Rewritten(Rewriter rewrite) {
    RosterChange c;
    c.kind = Kind::Rewrite;
    c.rewrite = std::move(rewrite);
    return c;
}

std::u16string EntryName(std::u16string_view line) {
    std::u16string text(GetField(RosterField::No, line).text);
    text += u' ';
    text += DecodeFieldText(GetField(RosterField::Name, line).text);
    return text;
}

ChangeResult ApplyChange(const RosterChange& change, std::vector<std::u16string>& lines,
                         const std::function<bool()>& allowPast9999) {
    ChangeResult r;
    switch (change.kind) {
        case RosterChange::Kind::Add: {
            const int number = NumberAfter(lines.empty() ? nullptr : &lines.back());
            if (number > 9999 && !change.past9999Agreed && !(allowPast9999 && allowPast9999()))
                return {ChangeOutcome::Cancelled, -1};
            std::u16string line = change.after;
            const FieldSlice no = GetField(RosterField::No, line);
            line.replace(no.start, no.length, u"No." + NoDigits(number));
            lines.push_back(std::move(line));
            r.index = static_cast<int>(lines.size()) - 1;
            return r;
        }
        case RosterChange::Kind::Update:
        case RosterChange::Kind::Delete: {
            const int i = FindEntry(lines, change.before, change.index);
            if (i < 0)
                return {ChangeOutcome::NotFound,
                        TraceEntry(lines, change.before, change.index).index};
            if (change.kind == RosterChange::Kind::Update)
                lines[static_cast<std::size_t>(i)] =
                    WithNoOf(change.after, lines[static_cast<std::size_t>(i)]);
            else
                lines.erase(lines.begin() + i);
            r.index = i;
            return r;
        }
        case RosterChange::Kind::Rewrite:
            if (change.rewrite) lines = change.rewrite(std::move(lines));
            return r;
    }
    return r;
}

bool SharedSaver::Lock(std::u16string_view computer, bool wait, LockResult& result,
                       std::u16string& said) {
    result = LockResult::Taken;
    if (depth_ > 0 || !lock_) {
        ++depth_;
        return true;
    }
    // No lock, no write: a lock file that cannot be used waits as one that another holds.
    result = lock_->TryLock(dataFile_, computer, said);
    // Without the file's folder there is nothing to guard: the save itself fails, or finds
    // the shared file out of reach.
    lockless_ = result == LockResult::Failed && !FolderExists(LinkTarget(dataFile_).parent_path());
    if (result != LockResult::Taken && !lockless_ && wait && pause_) {
        if (cursor_) cursor_->Show(true);
        for (int waited = 0; result != LockResult::Taken && waited < kWaitMs; waited += kStepMs) {
            pause_->Wait(kStepMs);
            result = lock_->TryLock(dataFile_, computer, said);
        }
        if (cursor_) cursor_->Show(false);
    }
    if (result != LockResult::Taken && !lockless_) return false;
    if (lockless_) said.clear();
    result = LockResult::Taken;
    ++depth_;
    return true;
}

void SharedSaver::Unlock() {
    if (depth_ == 0) return;
    if (--depth_ == 0 && lock_ && !lockless_) lock_->Unlock();
}

LoadStatus SharedSaver::TakeChanged(std::optional<std::string> current, const RosterList& list,
                                    std::vector<std::u16string>& lines, bool& again,
                                    std::filesystem::path& keptBefore, bool& keepFailed) {
    again = false;
    keepFailed = false;
    // Another program may be writing the file at this moment: another look a little later, and
    // more while the file keeps changing. Only a file that stays cut is unreadable; one taken as
    // such while still being written would be replaced by this window's list, which may lack
    // the change another window wrote just before the writer began.
    for (int look = 0; current && !IsWholeRoster(*current); ++look) {
        std::optional<std::string> before = std::move(current);
        if (pause_) pause_->Wait(kWholeWaitMs);
        if (store_.Unchanged(current)) {
            again = true;
            return LoadStatus::Loaded;
        }
        if (current && !IsWholeRoster(*current) && (look + 1 == kWholeLooks || current == before)) {
            store_.TakeAsUnreadable(*current);
            return LoadStatus::Unreadable;
        }
    }
    // Our windows delete one entry per change: a file with two or more fewer lost them
    // elsewhere, and what this window had is kept before the file is taken in.
    const std::size_t seen = store_.seenCount();
    if (current && IsWholeRoster(*current) && EntryCount(*current) + 2 <= seen) {
        keptBefore = store_.KeepBefore(list, clock_ ? clock_->Now() : DateTime{});
        if (keptBefore.empty()) {
            keepFailed = true;
            return LoadStatus::Unreadable;
        }
    }
    return store_.Take(std::move(current), lines);
}

LookReport SharedSaver::Look(RosterList& list, bool thorough) {
    LookReport r;
    if (!thorough && store_.QuickUnchanged()) return r;
    if (!store_.Reachable()) {
        r.unreachable = true;
        return r;
    }
    std::optional<std::string> current;
    if (store_.Unchanged(current)) return r;
    r.changed = true;
    std::vector<std::u16string> lines;
    bool again = false;
    r.found = TakeChanged(std::move(current), list, lines, again, r.keptBefore, r.keepFailed);
    if (again) return LookReport{};
    if (!r.keepFailed && (r.found == LoadStatus::Loaded || r.found == LoadStatus::Utf8)) {
        list.Assign(std::move(lines));
        r.takenIn = true;
    }
    return r;
}

bool SharedSaver::LookWhileEncoding(const RosterList& list, std::optional<std::string>& current,
                                    std::string& bytes, Digest& digest) {
    bool unchanged = false;
    // Set when the file changed or looks changed: the encoding then stops, since the list is
    // written only after the file's lines are taken in.
    std::atomic<bool> changed = false;
    RunBeside(
        [&] {
            // Another window's save shows at once in the file's size and times.
            if (!store_.QuickUnchanged()) changed = true;
            unchanged = store_.Unchanged(current);
            if (!unchanged) changed = true;
        },
        [&] { bytes = EncodeDataFile(list.Lines(), &digest, &changed); });
    return unchanged;
}

SaveReport SharedSaver::Save(RosterList& list, std::vector<RosterChange>& pending,
                             std::u16string_view computer, bool wait,
                             const std::function<bool()>& allowPast9999) {
    SaveReport r;
    if (!Lock(computer, wait, r.lock, r.heldBy)) {
        store_.KeepUnsaved(list);
        r.held = true;
        return r;
    }
    if (r.lock == LockResult::Taken) r.tookOver = std::move(r.heldBy);
    r.heldBy.clear();
    // Under the lock no other save of this file runs: its temporary files are left overs.
    const std::filesystem::path target = LinkTarget(dataFile_);
    RemoveStaleTempFiles(target.parent_path(), std::filesystem::file_time_type::clock::now(),
                         target.filename().string());
    // The file is looked at once more right before the rename; changed since the look that
    // this save used, the save starts again from a new look.
    store_.SetBeforeRename([this] { return store_.SameAsLooked(); });
    for (int round = 0; round < kRounds; ++round) {
        if (!store_.Reachable()) {
            r.unreachable = true;
            store_.KeepUnsaved(list);
            break;
        }
        // The look at the file (a digest of all its bytes) runs beside the encoding of the
        // list, which is written as it is unless the file changed.
        std::optional<std::string> current;
        Digest digest;
        std::string bytes;
        bool unchanged = LookWhileEncoding(list, current, bytes, digest);
        r.results.clear();
        if (!unchanged) {
            bytes = std::string();  // not written: the file's lines come first
            std::vector<std::u16string> lines;
            bool keepFailed = false;
            const LoadStatus found =
                TakeChanged(std::move(current), list, lines, unchanged, r.keptBefore, keepFailed);
            if (keepFailed) {
                store_.KeepUnsaved(list);
                break;
            }
            if (!unchanged) {
                r.merged = true;
                r.found = found;
                // A file that is no roster (unreadable, not Shift_JIS, not whole) is kept aside
                // by the save and the window's list written; a missing one is written anew.
                if (found == LoadStatus::Loaded || found == LoadStatus::Utf8) {
                    for (const RosterChange& c : pending)
                        r.results.push_back(ApplyChange(c, lines, allowPast9999));
                    list.Assign(std::move(lines));
                }
            }
        }
        // The encoding stopped early when the file only looked changed.
        r.written = bytes.empty() ? store_.Save(list)
                                  : store_.SaveEncoded(std::move(bytes), digest, list.Count());
        if (r.written || !store_.stopped()) break;
    }
    store_.SetBeforeRename({});
    if (r.written) pending.clear();
    Unlock();
    return r;
}

}  // namespace zl
