#include "editing/Tally.h"

#include <string>

#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {

int HalfVoteWeight(std::u16string_view expectation) {
    if (expectation == u"○") return 2;
    if (expectation == u"△") return 1;
    return 0;
}

namespace {

// Field n of a line as GetField finds it, without a copy: empty when the line has fewer fields.
std::u16string_view FieldView(std::u16string_view line, int n) {
    std::size_t start = 0;
    for (int seen = 0; seen < n - 1; ++seen) {
        const std::size_t comma = line.find(u',', start);
        if (comma == line.npos) return {};
        start = comma + 1;
    }
    return line.substr(start, line.find(u',', start) - start);
}

}  // namespace

long long LineHalfVotes(std::u16string_view line) {
    const int weight = HalfVoteWeight(FieldView(line, static_cast<int>(RosterField::Expectation)));
    if (weight == 0) return 0;
    return static_cast<long long>(weight) *
           Atoi(FieldView(line, static_cast<int>(RosterField::Votes)));
}

long long TallyTotal(const std::vector<std::u16string>& lines) {
    long long halfVotes = 0;
    for (const std::u16string& line : lines) halfVotes += LineHalfVotes(line);
    return TallyFromHalfVotes(halfVotes);
}

long long TallyFromHalfVotes(long long halfVotes) { return halfVotes / 2; }

std::u16string FormatTally(long long total) {
    std::string digits = std::to_string(total < 0 ? -total : total);
    std::u16string text = FormatThousands(std::u16string(digits.begin(), digits.end()));
    return total < 0 ? u"-" + text : text;
}

}  // namespace zl
