// The sort beside the sort it replaced, which built the whole collation key of every key
// string: both orders must be the same, and the ratio shows the gain.
#include <algorithm>
#include <cstdio>

#include "Bench.h"
#include "tools/SortKey.h"

namespace bench {
namespace {

using namespace zl;

struct Target {
    int item;
    const char* name;
    double limit;  // the largest acceptable ratio; 0 when there is none
};

constexpr std::size_t kSmall = 100000;
constexpr double kGrowthLimit = 10.5;  // ten times the lines, n log n
constexpr double kNameLimitMs = 2000;  // by name at 1,000,000 entries

bool SortAgainstWholeKey(const std::vector<std::u16string>& lines) {
    const Target targets[] = {{0, "名前  ", 0.7}, {2, "〒住所", 0.35}, {10, "登録日", 0.0}};
    // At a larger size the sort is also timed on the first 100,000 lines: its growth.
    const bool large = lines.size() > kSmall;
    const std::vector<std::u16string> small =
        large ? std::vector<std::u16string>(lines.begin(), lines.begin() + kSmall)
              : std::vector<std::u16string>();
    bool ok = true;
    for (const Target& t : targets) {
        // The best of a few runs each, interleaved, so that both meet the same machine state;
        // the whole-key sort, many times slower, runs twice.
        std::vector<std::size_t> fast, whole;
        double fastMs = 1e300, wholeMs = 1e300, smallMs = 1e300;
        for (int run = 0; run < 5; ++run) {
            if (run < 2)
                wholeMs =
                    std::min(wholeMs, Millis([&] { whole = WholeKeySortOrder(lines, t.item); }));
            fastMs = std::min(fastMs, Millis([&] { fast = SortOrder(lines, t.item); }));
            if (large) smallMs = std::min(smallMs, Millis([&] { SortOrder(small, t.item); }));
        }
        const double ratio = fastMs / wholeMs;
        const bool same = fast == whole;
        std::printf("sort by %s: %8.1f ms, whole-key sort %8.1f ms, ratio %.2f", t.name, fastMs,
                    wholeMs, ratio);
        if (t.limit > 0)
            std::printf(" (target <= %.2f%s)", t.limit, ratio <= t.limit ? "" : ", MISSED");
        std::printf("%s\n", same ? "" : ", ORDER DIFFERS");
        if (large) {
            const double growth = fastMs / smallMs;
            std::printf("    at %zu lines %8.1f ms, growth %.1fx (target <= %.1f%s)", kSmall,
                        smallMs, growth, kGrowthLimit, growth <= kGrowthLimit ? "" : ", MISSED");
            if (t.item == 0 && lines.size() >= 1000000)
                std::printf(", by name %.0f ms (target <= %.0f%s)", fastMs, kNameLimitMs,
                            fastMs <= kNameLimitMs ? "" : ", MISSED");
            std::printf("\n");
        }
        ok = ok && same;
    }
    return ok;
}

const Register reg("sort", SortAgainstWholeKey);

}  // namespace
}  // namespace bench
