#include "roster/EntryMatch.h"

#include <cstdlib>

#include "roster/RosterLine.h"

namespace zl {

namespace {

// The position nearest `near` among those that `matches`; -1 when none.
template <class Matches>
int Nearest(const std::vector<std::u16string>& lines, int near, Matches matches) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (matches(lines[static_cast<std::size_t>(i)]) &&
            (best < 0 || std::abs(i - near) < std::abs(best - near)))
            best = i;
    return best;
}

// The line after its No. field: from the first comma on (the whole line when it has none).
std::u16string_view AfterNo(std::u16string_view line) {
    const std::size_t comma = line.find(u',');
    return comma == std::u16string_view::npos ? line : line.substr(comma);
}

}  // namespace

bool SameApartFromNo(std::u16string_view a, std::u16string_view b) {
    return AfterNo(a) == AfterNo(b);
}

int FindEntry(const std::vector<std::u16string>& lines, std::u16string_view line, int near) {
    const std::u16string_view rest = AfterNo(line);
    return Nearest(lines, near, [&](const std::u16string& l) {
        // Most lines differ in length or in their last characters: those are compared first.
        return l.size() >= rest.size() && std::u16string_view(l).ends_with(rest) &&
               AfterNo(l).size() == rest.size();
    });
}

EntryFound TraceEntry(const std::vector<std::u16string>& lines, std::u16string_view line,
                      int near) {
    if (const int same = FindEntry(lines, line, near); same >= 0) return {EntryFate::Same, same};
    const std::u16string no = GetField(RosterField::No, line).text;
    const std::u16string name = GetField(RosterField::Name, line).text;
    const std::u16string registered = GetField(RosterField::Registered, line).text;
    // Update keeps an entry's registration time, and a sort renews its No.: the registration
    // time with the name tells the entry after either, the No. with the name one whose
    // registration time was renewed. A renamed entry counts as deleted: guessing it by No. or
    // time alone could point at another person, whom a second Update would then replace.
    const auto same = [&](RosterField f, const std::u16string& l, const std::u16string& text) {
        return GetField(f, l).text == text;
    };
    int changed = -1;
    if (!registered.empty())
        changed = Nearest(lines, near, [&](const std::u16string& l) {
            return same(RosterField::Registered, l, registered) && same(RosterField::Name, l, name);
        });
    if (changed < 0)
        changed = Nearest(lines, near, [&](const std::u16string& l) {
            return same(RosterField::No, l, no) && same(RosterField::Name, l, name);
        });
    return changed >= 0 ? EntryFound{EntryFate::Changed, changed} : EntryFound{};
}

std::u16string WithNoOf(std::u16string line, std::u16string_view numbered) {
    const FieldSlice no = GetField(RosterField::No, line);
    line.replace(no.start, no.length, GetField(RosterField::No, numbered).text);
    return line;
}

}  // namespace zl
