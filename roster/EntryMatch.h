// Finding an entry again in lines that another window may have changed, sorted or renumbered.
// The No. is a display number that a sort renews, so an entry is the same when its line is
// equal apart from the No.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl {

// Whether two lines are equal apart from their No. field.
bool SameApartFromNo(std::u16string_view a, std::u16string_view b);

// The position of the line equal to `line` apart from its No., the one nearest `near` among
// several; -1 when there is none.
int FindEntry(const std::vector<std::u16string>& lines, std::u16string_view line, int near);

// What became of an entry in changed lines.
enum class EntryFate {
    Same,     // a line equal apart from the No.: the entry as it was
    Changed,  // no equal line, but the same person: the same registration time and name, else
              // the same No. and name
    Deleted,  // neither
};
struct EntryFound {
    EntryFate fate = EntryFate::Deleted;
    int index = -1;  // Same, Changed: the entry's position in the lines
};
EntryFound TraceEntry(const std::vector<std::u16string>& lines, std::u16string_view line, int near);

// `line` with the No. field of `numbered`.
std::u16string WithNoOf(std::u16string line, std::u16string_view numbered);

}  // namespace zl
