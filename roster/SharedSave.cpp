#include "roster/SharedSave.h"

#include <atomic>
#include <utility>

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

bool SharedSaver::Lock(std::u16string_view computer, bool wait, std::u16string& heldBy) {
    if (depth_ > 0 || !lock_) {
        ++depth_;
        return true;
    }
    LockResult result = lock_->TryLock(dataFile_, computer, heldBy);
    if (result == LockResult::HeldElsewhere && wait && pause_) {
        if (cursor_) cursor_->Show(true);
        for (int waited = 0; result == LockResult::HeldElsewhere && waited < kWaitMs;
             waited += kStepMs) {
            pause_->Wait(kStepMs);
            result = lock_->TryLock(dataFile_, computer, heldBy);
        }
        if (cursor_) cursor_->Show(false);
    }
    if (result == LockResult::HeldElsewhere) return false;
    // A lock file that cannot be made (a read-only folder) stops no save: the save itself
    // then tells whether the data file can be written.
    lockless_ = result == LockResult::Failed;
    ++depth_;
    return true;
}

void SharedSaver::Unlock() {
    if (depth_ == 0) return;
    if (--depth_ == 0 && lock_ && !lockless_) lock_->Unlock();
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
    if (!Lock(computer, wait, r.heldBy)) {
        store_.KeepUnsaved(list);
        r.held = true;
        return r;
    }
    // The look at the file (a digest of all its bytes) runs beside the encoding of the list,
    // which is written as it is unless the file changed.
    std::optional<std::string> current;
    Digest digest;
    std::string bytes;
    const bool unchanged = LookWhileEncoding(list, current, bytes, digest);
    if (unchanged) {
        // The encoding stopped early when the file only looked changed.
        r.written =
            bytes.empty() ? store_.Save(list) : store_.SaveEncoded(std::move(bytes), digest);
    } else {
        bytes = std::string();  // not written: the file's lines come first
        r.merged = true;
        std::vector<std::u16string> lines;
        r.found = store_.Take(std::move(current), lines);
        // A file that is no roster (unreadable, not Shift_JIS) is kept aside by the save and the
        // window's list written; a missing one is written anew.
        if (r.found == LoadStatus::Loaded || r.found == LoadStatus::Utf8) {
            for (const RosterChange& c : pending)
                r.results.push_back(ApplyChange(c, lines, allowPast9999));
            list.Assign(std::move(lines));
        }
        r.written = store_.Save(list);
    }
    if (r.written) pending.clear();
    Unlock();
    return r;
}

}  // namespace zl
