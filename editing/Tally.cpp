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
// The commas are counted in blocks of characters (a loop without an exit, which the compiler
// turns into vector instructions) until the block that holds the field's start.
std::u16string_view FieldView(std::u16string_view line, int n) {
    constexpr std::size_t kBlock = 32;
    const char16_t* p = line.data();
    const std::size_t size = line.size();
    const int before = n - 1;  // commas before the field
    int seen = 0;
    std::size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        int commas = 0;
        for (std::size_t j = 0; j < kBlock; ++j) commas += p[i + j] == u',';
        if (seen + commas >= before) break;
        seen += commas;
    }
    for (; seen < before; ++i) {
        if (i == size) return {};
        seen += p[i] == u',';
    }
    std::size_t end = i;
    while (end < size && p[end] != u',') ++end;
    return line.substr(i, end - i);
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
