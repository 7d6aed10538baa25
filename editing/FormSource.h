// The entry the form was filled from: its line as it was then and where it stood. Update, Delete,
// the change check's Yes and the joint merge apply to the list's entry that still equals this
// line apart from its No. (FindEntry), never to a position; an entry that another window changed
// or deleted meanwhile is not written over.
#pragma once

#include <string>
#include <vector>

#include "roster/EntryMatch.h"

namespace zl {

class FormSource {
public:
    void Load(std::u16string line, int index) {
        line_ = std::move(line);
        index_ = index;
        holds_ = true;
    }
    void Forget() {
        line_.clear();
        index_ = -1;
        holds_ = false;
    }
    bool Holds() const { return holds_; }
    const std::u16string& Line() const { return line_; }
    int Index() const { return index_; }

    // What became of the entry in `lines`; Deleted when the form holds none.
    EntryFound Find(const std::vector<std::u16string>& lines) const {
        return holds_ ? TraceEntry(lines, line_, index_) : EntryFound{};
    }
    // After other lines were taken in: an entry found as it was follows its place and No.; one
    // changed or deleted elsewhere stays as it was loaded, so that Update and Delete tell so.
    EntryFound Follow(const std::vector<std::u16string>& lines) {
        const EntryFound found = Find(lines);
        if (holds_ && found.fate == EntryFate::Same)
            Load(lines[static_cast<std::size_t>(found.index)], found.index);
        return found;
    }
    // Once the user was told of a change or deletion elsewhere: the entry as it is now, so that
    // Update again replaces it knowingly; none after a deletion.
    void Accept(const EntryFound& found, const std::vector<std::u16string>& lines) {
        if (found.fate == EntryFate::Deleted || found.index < 0)
            Forget();
        else
            Load(lines[static_cast<std::size_t>(found.index)], found.index);
    }

private:
    std::u16string line_;
    int index_ = -1;
    bool holds_ = false;
};

}  // namespace zl
