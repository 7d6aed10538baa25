#include "export/PrintLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "app/Settings.h"
#include "export/CsvLines.h"
#include "roster/RosterLine.h"

namespace zl {

// --- The label sheet ---

namespace {

// A positive half-width decimal number, or nullopt.
std::optional<double> ParseNumber(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c == u' ') continue;
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ascii.empty() || ec != std::errc() || end != ascii.data() + ascii.size() ||
        !std::isfinite(v))
        return std::nullopt;
    return v;
}

double NumberOr(std::u16string_view text, double fallback, double low, double high) {
    const std::optional<double> v = ParseNumber(text);
    return v && *v >= low && *v <= high ? *v : fallback;
}

int CountOr(std::u16string_view text, int fallback, int high) {
    const std::optional<double> v = ParseNumber(text);
    return v && *v >= 1 && *v <= high && *v == std::floor(*v) ? static_cast<int>(*v) : fallback;
}

// Labels neither overlap nor leave the page (a hundredth of a millimetre of rounding allowed).
bool SheetFits(const LabelSheet& s) {
    constexpr double e = 0.01;
    return s.pitchX + e >= s.width && s.pitchY + e >= s.height &&
           s.left + (s.columns - 1) * s.pitchX + s.width <= kA4Width + e &&
           s.top + (s.rows - 1) * s.pitchY + s.height <= kA4Height + e;
}

}  // namespace

LabelSetup LabelSetupFromSettings(const LabelSettings& in) {
    const LabelSheet d;
    LabelSheet s;
    s.columns = CountOr(in.columns, d.columns, 20);
    s.rows = CountOr(in.rows, d.rows, 40);
    s.width = NumberOr(in.width, d.width, 10, kA4Width);
    s.height = NumberOr(in.height, d.height, 10, kA4Height);
    s.left = NumberOr(in.leftMargin, d.left, 0, kA4Width);
    s.top = NumberOr(in.topMargin, d.top, 0, kA4Height);
    // The pitch follows the label's size unless it is set.
    s.pitchX = NumberOr(in.pitchX, s.width, 10, kA4Width);
    s.pitchY = NumberOr(in.pitchY, s.height, 10, kA4Height);
    LabelSetup setup;
    setup.sheet = SheetFits(s) ? s : d;
    const int start = CountOr(in.start, 1, setup.sheet.PerPage());
    setup.start = start - 1;
    return setup;
}

Rect LabelCell(const LabelSheet& sheet, int index) {
    const int column = index % sheet.columns;
    const int row = index / sheet.columns;
    return {sheet.left + column * sheet.pitchX, sheet.top + row * sheet.pitchY, sheet.width,
            sheet.height};
}

LabelSlot LabelSlotOf(const LabelSheet& sheet, int start, int k) {
    const int n = start + k;
    return {n / sheet.PerPage(), n % sheet.PerPage()};
}

int LabelPageCount(const LabelSheet& sheet, int start, int labels) {
    if (labels <= 0) return 0;
    return LabelSlotOf(sheet, start, labels - 1).page + 1;
}

// --- Measuring ---

double TextWidthEm(std::u16string_view text) {
    double em = 0;
    for (char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // the second half of a pair
        const bool half = (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
        em += half ? 0.5 : 1.0;
    }
    return em;
}

namespace {

std::u16string Field(RosterField f, std::u16string_view line) {
    return DecodeFieldText(GetField(f, line).text);
}

// The largest size up to `size` at which the text is at most `width` wide.
double FitSize(std::u16string_view text, double size, double width) {
    const double em = TextWidthEm(text);
    return em <= 0 ? size : std::min(size, width / em);
}

void AddRun(std::vector<TextRun>& runs, double x, double y, double size, std::u16string text,
            PrintFont font = PrintFont::Mincho) {
    if (text.empty() || size <= 0) return;
    runs.push_back({x, y, size, std::move(text), font});
}

constexpr std::u16string_view kHonorific = u"　様";

// The longest start of a text that is at most `width` wide at `size`, never ending inside a
// surrogate pair; `cut` is set when something was left out.
std::u16string FitText(std::u16string_view text, double size, double width, bool& cut) {
    if (TextWidthEm(text) * size <= width + 1e-9) return std::u16string(text);
    cut = true;
    std::size_t n = text.size();
    while (n > 0 && TextWidthEm(text.substr(0, n)) * size > width + 1e-9) --n;
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    return std::u16string(text.substr(0, n));
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'　'; }

bool IsNumeral(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９') ||
           std::u16string_view(u"〇一二三四五六七八九十百千").find(c) != std::u16string_view::npos;
}

// Part of a number: a numeral, a hyphen between numerals ("1-2-3"), or "丁目" after one.
bool InNumber(std::u16string_view t, std::size_t i) {
    if (IsNumeral(t[i])) return true;
    const bool between = i > 0 && i + 1 < t.size() && IsNumeral(t[i - 1]) &&
                         (IsNumeral(t[i + 1]) || t[i + 1] == u'目');
    return between && std::u16string_view(u"-－−‐‑ー―ｰ丁").find(t[i]) != std::u16string_view::npos;
}

// Whether a line may end before t[i] (0 < i < size).
bool MayBreakBefore(std::u16string_view t, std::size_t i) {
    if (t[i] >= 0xDC00 && t[i] <= 0xDFFF) return false;
    return !(InNumber(t, i - 1) && InNumber(t, i)) || IsSpace(t[i - 1]) || IsSpace(t[i]);
}

// A natural end of a line before t[i]: after a space, after the prefecture or a city, ward,
// county, town or village, before a number.
bool NaturalBreakBefore(std::u16string_view t, std::size_t i) {
    const char16_t before = t[i - 1];
    if (IsSpace(before)) return true;
    if (std::u16string_view(u"県府市区郡町村").find(before) != std::u16string_view::npos)
        return true;
    if ((before == u'都' && i >= 2 && t[i - 2] == u'京') ||
        (before == u'道' && i >= 2 && t[i - 2] == u'海'))
        return true;
    return InNumber(t, i) && !InNumber(t, i - 1) && !IsSpace(t[i]);
}

std::u16string_view TrimSpaces(std::u16string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

// The joint names of a line with their alignment, as the label CSV lays them out.
struct Joint {
    std::u16string text;  // with the honorific when it has one
    std::size_t padding = 0;
};
std::vector<Joint> Joints(std::u16string_view line, std::u16string_view name) {
    std::vector<Joint> out;
    for (RosterField f : {RosterField::Joint1, RosterField::Joint2, RosterField::Joint3}) {
        const std::u16string stored = GetField(f, line).text;
        if (stored.empty()) continue;
        const LabelJoint j = LabelJointLayout(name, stored);
        Joint joint{DecodeFieldText(stored), j.padding};
        if (j.honorific) joint.text += kHonorific;
        out.push_back(std::move(joint));
    }
    return out;
}

}  // namespace

std::vector<std::u16string> WrapAddress(std::u16string_view text, double maxWidth,
                                        double (*measure)(std::u16string_view)) {
    std::vector<std::u16string> lines;
    std::u16string_view rest = TrimSpaces(text);
    while (!rest.empty()) {
        if (measure(rest) <= maxWidth + 1e-9) {
            lines.emplace_back(rest);
            break;
        }
        // The longest start that fits, and within it the last natural break that leaves the
        // line at least a third full, else the last break allowed at all.
        std::size_t fit = 1;
        while (fit < rest.size() && measure(rest.substr(0, fit + 1)) <= maxWidth + 1e-9) ++fit;
        std::size_t at = 0, natural = 0;
        for (std::size_t i = 1; i <= fit && i < rest.size(); ++i) {
            if (!MayBreakBefore(rest, i)) continue;
            at = i;
            if (NaturalBreakBefore(rest, i)) natural = i;
        }
        if (natural > 0 && measure(rest.substr(0, natural)) * 3 >= maxWidth) at = natural;
        // A number wider than the line: the line ends after it.
        if (at == 0) {
            at = fit + 1;
            while (at < rest.size() && !MayBreakBefore(rest, at)) ++at;
        }
        lines.emplace_back(TrimSpaces(rest.substr(0, at)));
        rest = TrimSpaces(rest.substr(std::min(at, rest.size())));
    }
    return lines;
}

// --- Labels ---

std::vector<TextRun> LayoutLabel(std::u16string_view line, const Rect& cell, bool* complete) {
    // The inner area, and the sizes at which the texts would like to be.
    const double padX = std::min(3.0, cell.width * 0.06);
    const double padY = std::min(2.5, cell.height * 0.06);
    const double x0 = cell.x + padX, width = cell.width - 2 * padX;
    const double y0 = cell.y + padY, height = cell.height - 2 * padY;
    const double step = 1.2;  // line height per em
    bool cut = false;

    const std::u16string name = Field(RosterField::Name, line);
    const std::u16string postal = Field(RosterField::PostalCode, line);
    const std::u16string address = Field(RosterField::Address, line);
    const std::u16string no = std::u16string(GetField(RosterField::No, line).text);
    const LabelAddress parts = SplitLabelAddress(address);
    const std::vector<Joint> joints = Joints(line, name);

    // The largest sizes, down to the smallest readable one, at which the address lines (the
    // second part indented by one em) and the names fit the label's height.
    const int nameLines = 1 + static_cast<int>(joints.size());
    double small = 3.5, large = 5.0;
    std::vector<std::u16string> first, second;
    for (double f = 1.0;; f -= 0.02) {
        small = std::max(kLabelMinSize, 3.5 * f);
        large = std::max(kLabelMinSize, 5.0 * f);
        first = WrapAddress(parts.first, width / small, TextWidthEm);
        second = WrapAddress(parts.second, (width - small) / small, TextWidthEm);
        const double addressLines = static_cast<double>(first.size() + second.size());
        const double need = small * 1.25 + addressLines * small * step + small * 0.5 +
                            nameLines * large * step - large * (step - 1);
        if (need <= height || (small <= kLabelMinSize && large <= kLabelMinSize)) break;
    }
    const double bottom = y0 + height + 1e-9;

    std::vector<TextRun> runs;
    double y = y0;
    // The No. in the top right corner, small; the postal code beside it on the left.
    double noWidth = 0;
    if (!no.empty()) {
        const std::u16string text = FitText(no, kLabelMinSize, width / 3, cut);
        noWidth = TextWidthEm(text) * kLabelMinSize;
        AddRun(runs, x0 + width - noWidth, y, kLabelMinSize, text);
    }
    if (!postal.empty()) {
        const std::u16string text = u"〒" + postal;
        const double room = width - (noWidth > 0 ? noWidth + small * 0.5 : 0);
        const double size = std::max(kLabelMinSize, FitSize(text, small, room));
        AddRun(runs, x0, y, size, FitText(text, size, room, cut));
    }
    y += small * 1.25;
    // The address lines; a line that holds a number wider than the label shrinks alone.
    const auto addressLine = [&](const std::u16string& text, double indent) {
        if (y + small > bottom) {
            cut = true;
            return;
        }
        const double size = std::max(kLabelMinSize, FitSize(text, small, width - indent));
        AddRun(runs, x0 + indent, y + (small - size), size,
               FitText(text, size, width - indent, cut));
        y += small * step;
    };
    for (const std::u16string& l : first) addressLine(l, 0);
    for (const std::u16string& l : second) addressLine(l, small);
    y += small * 0.5;
    // The names share one size, so that the joint names stay aligned under the given name.
    const std::u16string named = name + std::u16string(kHonorific);
    const double indent = std::min(width * 0.08, large);
    double size = FitSize(named, large, width - indent);
    for (const Joint& j : joints) {
        const double em = static_cast<double>(j.padding) + TextWidthEm(j.text);
        size = std::min(size, (width - indent) / em);
    }
    size = std::max(size, kLabelMinSize);
    const double nameWidth = width - indent;
    if (!name.empty()) {
        if (y + large > bottom)
            cut = true;
        else
            AddRun(runs, x0 + indent, y, size, FitText(named, size, nameWidth, cut));
    }
    for (const Joint& j : joints) {
        y += large * step;
        if (y + large > bottom) {
            cut = true;
            break;
        }
        const double pad = std::min(static_cast<double>(j.padding) * size, nameWidth);
        AddRun(runs, x0 + indent + pad, y, size, FitText(j.text, size, nameWidth - pad, cut));
    }
    if (complete) *complete = !cut;
    return runs;
}

// --- Postcards ---

std::array<Rect, 7> PostalCodeBoxes() {
    // From the right edge of the last box, 8.0 mm inside the card's right edge, leftwards.
    constexpr double kWidth = 5.7, kHeight = 8.0, kTop = 12.0;
    constexpr std::array<double, 6> kGapBefore = {1.3, 1.3, 1.9, 1.1, 1.1, 1.1};  // boxes 2 to 7
    std::array<Rect, 7> boxes;
    double right = kPostcardWidth - 8.0;
    for (int i = 6; i >= 0; --i) {
        boxes[static_cast<std::size_t>(i)] = {right - kWidth, kTop, kWidth, kHeight};
        if (i > 0) right -= kWidth + kGapBefore[static_cast<std::size_t>(i - 1)];
    }
    return boxes;
}

std::u16string PostalDigits(std::u16string_view postalCode) {
    std::u16string digits;
    for (char16_t c : postalCode) {
        if (c >= u'0' && c <= u'9') digits += c;
        if (c >= u'０' && c <= u'９') digits += static_cast<char16_t>(u'0' + (c - u'０'));
    }
    return digits;
}

namespace {

// Horizontal forms and their vertical presentation forms (those the vertical font draws).
constexpr std::pair<char16_t, char16_t> kVerticalForms[] = {
    {u'、', u'\uFE11'}, {u'。', u'\uFE12'}, {u'，', u'\uFE10'}, {u'…', u'\uFE19'},
    {u'‥', u'\uFE30'},  {u'—', u'\uFE31'},  {u'―', u'\uFE31'},  {u'–', u'\uFE32'},
    {u'＿', u'\uFE33'}, {u'（', u'\uFE35'}, {u'）', u'\uFE36'}, {u'｛', u'\uFE37'},
    {u'｝', u'\uFE38'}, {u'〔', u'\uFE39'}, {u'〕', u'\uFE3A'}, {u'【', u'\uFE3B'},
    {u'】', u'\uFE3C'}, {u'《', u'\uFE3D'}, {u'》', u'\uFE3E'}, {u'〈', u'\uFE3F'},
    {u'〉', u'\uFE40'}, {u'「', u'\uFE41'}, {u'」', u'\uFE42'}, {u'『', u'\uFE43'},
    {u'』', u'\uFE44'}, {u'［', u'\uFE47'}, {u'］', u'\uFE48'},
};

// Hyphens and the long-vowel mark: a vertical stroke.
constexpr std::u16string_view kStrokes = u"-－−‐‑ーｰ";
constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";

}  // namespace

std::vector<std::u16string> VerticalGlyphs(std::u16string_view text) {
    std::vector<std::u16string> glyphs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            glyphs.emplace_back(text.substr(i, 2));
            ++i;
            continue;
        }
        if (c >= u'０' && c <= u'９') c = static_cast<char16_t>(u'0' + (c - u'０'));
        if (c >= u'0' && c <= u'9') {
            glyphs.emplace_back(1, kKanjiDigits[static_cast<std::size_t>(c - u'0')]);
            continue;
        }
        if (kStrokes.find(c) != std::u16string_view::npos) {
            glyphs.emplace_back(u"丨");
            continue;
        }
        if (c == u' ') c = u'　';
        if (c > 0x20 && c < 0x7F) c = static_cast<char16_t>(c + 0xFEE0);  // full-width form
        for (const auto& [h, v] : kVerticalForms)
            if (c == h) c = v;
        glyphs.emplace_back(1, c);
    }
    return glyphs;
}

namespace {

// The length of a vertical text in glyph positions.
double GlyphCount(std::u16string_view text) {
    return static_cast<double>(VerticalGlyphs(text).size());
}

// One vertical column of glyphs from its top, each in an em box of `size`.
void AddColumn(std::vector<TextRun>& runs, double x, double y, double size,
               const std::vector<std::u16string>& glyphs) {
    for (const std::u16string& g : glyphs) {
        // A glyph narrower than the column (half-width kana) stands in its middle.
        const double inset = (1 - std::min(1.0, TextWidthEm(g))) * size / 2;
        if (g != u"　") AddRun(runs, x + inset, y, size, g, PrintFont::VerticalMincho);
        y += size;
    }
}

std::vector<std::u16string> Concat(std::vector<std::u16string> a,
                                   const std::vector<std::u16string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The card's regions, in millimetres.
constexpr double kTextTop = 28.0;       // below the postal code boxes
constexpr double kTextBottom = 134.0;   // the lowest the address and the names reach
constexpr double kAddressRight = 92.0;  // under the last postal box's right edge
constexpr double kSenderRight = 27.0;   // the sender's columns end here
constexpr double kSenderTop = 80.0;
constexpr double kSenderBottom = 130.0;  // the sender's postal code goes below

}  // namespace

std::vector<TextRun> LayoutPostcard(std::u16string_view line, const Sender& sender,
                                    bool* complete) {
    std::vector<TextRun> runs;

    // The postal code's digits, centred in their boxes.
    const std::array<Rect, 7> boxes = PostalCodeBoxes();
    const std::u16string digits = PostalDigits(Field(RosterField::PostalCode, line));
    constexpr double kDigit = 6.4;  // half-width: 3.2 mm wide
    for (std::size_t i = 0; i < digits.size() && i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        AddRun(runs, b.x + (b.width - kDigit / 2) / 2, b.y + (b.height - kDigit) / 2, kDigit,
               std::u16string(1, digits[i]));
    }

    // The address in columns at the right, from the largest size down to the smallest
    // readable one: the first part's columns from the top, the second part's two ems lower.
    bool cut = false;
    const std::u16string address = Field(RosterField::Address, line);
    const LabelAddress parts = SplitLabelAddress(address);
    const double length = kTextBottom - kTextTop;
    constexpr std::size_t kMaxColumns = 3;
    constexpr double kIndent = 2;
    double a = 6.0;
    std::vector<std::u16string> first, second;
    for (;; a = std::max(kPostcardMinSize, a - 0.25)) {
        const double fits = std::floor(length / a + 1e-9);
        first = WrapAddress(parts.first, fits, GlyphCount);
        second = WrapAddress(parts.second, fits - kIndent, GlyphCount);
        bool ok = first.size() + second.size() <= kMaxColumns;
        for (const auto& c : first) ok = ok && GlyphCount(c) <= fits;
        for (const auto& c : second) ok = ok && GlyphCount(c) + kIndent <= fits;
        if (ok || a <= kPostcardMinSize) break;
    }
    double addressLeft = kAddressRight;
    std::size_t columnsUsed = 0;
    const auto addressColumn = [&](const std::u16string& text, double indent) {
        if (columnsUsed++ == kMaxColumns) {
            cut = true;
            return;
        }
        std::vector<std::u16string> glyphs = VerticalGlyphs(text);
        const auto room = static_cast<std::size_t>(std::floor(length / a + 1e-9) - indent);
        if (glyphs.size() > room) {
            glyphs.resize(room);
            cut = true;
        }
        addressLeft -= columnsUsed == 1 ? a : a * 1.5;
        AddColumn(runs, addressLeft, kTextTop + indent * a, a, glyphs);
    };
    for (const std::u16string& c : first) addressColumn(c, 0);
    for (const std::u16string& c : second) addressColumn(c, kIndent);
    if (columnsUsed == 0) addressLeft -= a;

    // The sender at the bottom left: address and name in two small columns, the postal code
    // below them.
    double left = 8.0;
    if (!sender.Empty()) {
        const std::vector<std::u16string> from = VerticalGlyphs(sender.address);
        const std::vector<std::u16string> by = VerticalGlyphs(sender.name);
        double s = 3.5;
        const std::size_t longest = std::max(from.size(), by.size());
        if (longest > 0)
            s = std::min(s, (kSenderBottom - kSenderTop) / static_cast<double>(longest));
        AddColumn(runs, kSenderRight - s, kSenderTop, s, from);
        AddColumn(runs, kSenderRight - s - (from.empty() ? 0 : 1.6 * s), kSenderTop, s, by);
        if (!sender.postalCode.empty()) {
            const std::u16string text = u"〒" + sender.postalCode;
            AddRun(runs, 6.0, kSenderBottom + 3.0, FitSize(text, 3.2, kSenderRight - 6.0), text);
        }
        left = kSenderRight + 3.0;
    }

    // The name with "様" in the centre column, the joint names in columns to its left; all in
    // one size, each joint's given name level with the name's given name.
    const std::u16string name = Field(RosterField::Name, line);
    const std::vector<Joint> joints = Joints(line, name);
    std::vector<std::vector<std::u16string>> columns;
    columns.push_back(Concat(VerticalGlyphs(name), {u"　", u"様"}));
    for (const Joint& j : joints)
        columns.push_back(
            Concat(std::vector<std::u16string>(j.padding, u"　"), VerticalGlyphs(j.text)));
    const double pitch = 1.3;  // column distance in ems
    const double right = addressLeft - 3.0;
    // Joint names that would make the names smaller than readable are left out.
    const auto across = [&] { return 1 + pitch * static_cast<double>(columns.size() - 1); };
    while (columns.size() > 1 && (right - left) / across() < kPostcardMinSize) {
        columns.pop_back();
        cut = true;
    }
    double n = 11.0;
    n = std::min(n, (right - left) / across());
    for (const auto& c : columns) n = std::min(n, length / static_cast<double>(c.size()));
    n = std::max(n, kPostcardMinSize);
    const auto fits = static_cast<std::size_t>(std::floor(length / n + 1e-9));
    for (auto& c : columns)
        if (c.size() > fits) {
            c.resize(fits);
            cut = true;
        }
    // The name's column in the card's centre where the joint names leave room for it, else as
    // far left as they need, up to the address.
    const double groupWidth = n * across();
    double groupLeft = kPostcardWidth / 2 + n / 2 - groupWidth;
    groupLeft = std::clamp(groupLeft, left, std::max(left, right - groupWidth));
    double x = groupLeft + groupWidth - n;
    if (!name.empty())
        for (const auto& c : columns) {
            AddColumn(runs, x, kTextTop + 2.0, n, c);
            x -= n * pitch;
        }
    if (complete) *complete = !cut;
    return runs;
}

}  // namespace zl
