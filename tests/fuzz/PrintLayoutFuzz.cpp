// The address printing's layout for any stored line: every run of a label lies inside its cell
// (on the default sheet and on a small one), every run of a postcard inside the card, no two
// runs of one label or card overlap, and every size is positive and finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "export/PrintLayout.h"

namespace {

using zl::Rect;
using zl::TextRun;

Rect Box(const TextRun& r) { return {r.x, r.y, zl::TextWidthEm(r.text) * r.size, r.size}; }

bool Inside(const Rect& in, const Rect& out) {
    constexpr double e = 1e-9;
    return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr double e = 1e-9;
    return a.x < b.x + b.width - e && b.x < a.x + a.width - e && a.y < b.y + b.height - e &&
           b.y < a.y + a.height - e;
}

void CheckRuns(const std::vector<TextRun>& runs, const Rect& area) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(std::isfinite(runs[i].size) && runs[i].size > 0);
        FUZZ_CHECK(!runs[i].text.empty());
        FUZZ_CHECK(Inside(Box(runs[i]), area));
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            FUZZ_CHECK(!Overlap(Box(runs[i]), Box(runs[j])));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string line = fuzz::Utf16(data, size);
    zl::LabelSheet small;
    small.columns = 5, small.rows = 13, small.width = 38.1, small.height = 21.2;
    small.left = 9.75, small.top = 10.7, small.pitchX = 38.1, small.pitchY = 21.2;
    for (const zl::Rect& cell : {zl::LabelCell(zl::LabelSheet{}, 11), zl::LabelCell(small, 0)})
        CheckRuns(zl::LayoutLabel(line, cell), cell);
    const zl::Sender sender{u"後援会", u"100-0005", line.substr(0, line.size() / 3)};
    for (const zl::Sender& s : {zl::Sender{}, sender})
        CheckRuns(zl::LayoutPostcard(line, s), {0, 0, zl::kPostcardWidth, zl::kPostcardHeight});
    for (const std::u16string& g : zl::VerticalGlyphs(line))
        FUZZ_CHECK(!g.empty() && g.size() <= 2);
    return 0;
}
