// Sort and a search that finds nothing.
#include <algorithm>
#include <cstdio>

#include "Bench.h"
#include "tools/Search.h"
#include "tools/SortKey.h"

namespace bench {
namespace {

using namespace zl;

// Compared with the best search time whatever the roster's size.
constexpr double kSearchLimitMs = 100;  // at 1,000,000 entries

bool ListOperations(const std::vector<std::u16string>& lines) {
    const int count = static_cast<int>(lines.size());
    std::vector<std::u16string> sorted;
    // Each sort overwrites the last result, and only the time is printed; the order is not
    // checked.
    std::printf("sort by 名前:           %8.1f ms\n",
                Millis([&] { sorted = SortRosterLines(lines, 0); }));
    std::printf("sort by 〒住所:         %8.1f ms\n",
                Millis([&] { sorted = SortRosterLines(lines, 2); }));
    std::printf("sort by 登録日:         %8.1f ms\n",
                Millis([&] { sorted = SortRosterLines(lines, 10); }));

    // A search that finds nothing reads every line: the best of three runs.
    int found = 0;
    // The words are parsed once, outside the timing, so only FindNextMatch is measured.
    auto search = [&](const char* what, std::u16string_view text, int selected) {
        const SearchWords words = ParseSearchText(text);
        double ms = 1e300;
        for (int run = 0; run < 3; ++run)
            ms = std::min(ms, Millis([&] { found += FindNextMatch(lines, selected, words); }));
        std::printf("%s %8.1f ms (target <= %.0f ms at 1,000,000%s)\n", what, ms, kSearchLimitMs,
                    ms <= kSearchLimitMs ? "" : ", MISSED");
    };
    // This search starts from the middle line (count / 2), the next from -1.
    search("search, no match:      ", u"該当なし&存在しない", count / 2);
    search("search, one word:      ", u"存在しない語", -1);
    // Six calls are summed (two searches, three runs each), and -6 is what they give when each
    // returns -1.
    return found == -6;
}

// Constructed at start-up, it adds "list" to Sections(), so the name "list" on the command line
// picks this section.
const Register reg("list", ListOperations);

}  // namespace
}  // namespace bench
