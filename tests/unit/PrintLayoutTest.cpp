/*
 * Checks the layout of address labels and postcards: sheet geometry and the settings that define
 * it, text measuring, wrapping and vertical glyphs, the runs placed on each label or card, and the
 * pages of a whole document. Line builds stored lines in the comma-separated field order that the
 * layout reads. Each TextRun becomes a box whose width is its em width times its size and whose
 * height is its size, and Inside and Overlap compare such boxes with a small tolerance.
 * PageCounter takes the place of the PDF writer and keeps each page's runs, so page order and
 * contents can be checked.
 */
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "export/AddressPrint.h"
#include "export/PrintLayout.h"
#include "platform/TextUtil.h"

namespace zl {
namespace {

// Used only to put UTF-16 texts into readable failure messages.
std::string U8(std::u16string_view s) { return ToUtf8(s); }

// A stored line with the fields the printing reads.
std::u16string Line(std::u16string_view name, std::u16string_view postal,
                    std::u16string_view address, std::u16string_view joints = u",,",
                    std::u16string_view no = u"No.0001") {
    // Fields in order: No., name, kana, postal code, address, then fixed phone, date and flag
    // fields, and the joint names last. The default ",," makes three empty joint names, so callers
    // pass three comma-separated names.
    return std::u16string(no) + u"," + std::u16string(name) + u",かな," + std::u16string(postal) +
           u"," + std::u16string(address) +
           u",03-1111-2222,,,1975/01/05,OFF,OFF,OFF,OFF,2024/04/01 10:00:00,不明,1,,,," +
           std::u16string(joints);
}

// x and y are taken as the run's top-left corner; "No.0001" (3.5 ems) at size 4 gives a box 14
// wide and 4 high.
Rect Box(const TextRun& r) { return {r.x, r.y, TextWidthEm(r.text) * r.size, r.size}; }

bool Inside(const Rect& in, const Rect& out, double margin = 0) {
    // Lets edges that meet exactly pass despite floating-point rounding.
    constexpr double e = 1e-9;
    // The margin pulls each side of the outer box inward; with margin 0.5, a 5.7 by 8 box leaves
    // 4.7 by 7 for the inner one.
    return in.x >= out.x + margin - e && in.y >= out.y + margin - e &&
           in.x + in.width <= out.x + out.width - margin + e &&
           in.y + in.height <= out.y + out.height - margin + e;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr double e = 1e-9;
    // The comparisons are strict and shrunk by e, so boxes that only share an edge do not count as
    // overlapping.
    return a.x < b.x + b.width - e && b.x < a.x + a.width - e && a.y < b.y + b.height - e &&
           b.y < a.y + a.height - e;
}

// Every run inside the area, and no two runs touching each other's boxes.
void ExpectSeparateInside(const std::vector<TextRun>& runs, const Rect& area,
                          const std::string& what) {
    // Each pair is compared once, with j always after i.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_TRUE(Inside(Box(runs[i]), area))
            << what << ": " << U8(runs[i].text) << " at " << runs[i].x << "," << runs[i].y;
        EXPECT_GT(runs[i].size, 0) << what;
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_FALSE(Overlap(Box(runs[i]), Box(runs[j])))
                << what << ": " << U8(runs[i].text) << " / " << U8(runs[j].text);
    }
}

std::vector<std::u16string> Texts(const std::vector<TextRun>& runs) {
    std::vector<std::u16string> out;
    for (const TextRun& r : runs) out.push_back(r.text);
    return out;
}

// Returns the first run whose whole text equals text, or null; callers assert before using the
// result.
const TextRun* Find(const std::vector<TextRun>& runs, std::u16string_view text) {
    for (const TextRun& r : runs)
        if (r.text == text) return &r;
    return nullptr;
}

// --- The sheet ---

TEST(PrintLayout, LabelCellsOfTheSheet) {
    LabelSheet other;
    // 3 columns by 8 rows of 70 by 33.9, with pitch equal to size, so neighbouring labels touch.
    other.columns = 3, other.rows = 8, other.width = 70, other.height = 33.9;
    other.left = 0, other.top = 12.9, other.pitchX = 70, other.pitchY = 33.9;
    struct Case {
        LabelSheet sheet;
        int index;
        Rect cell;
    } cases[] = {
        {LabelSheet{}, 0, {18.6, 21.6, 86.4, 42.3}},        // first label
        {LabelSheet{}, 1, {105.0, 21.6, 86.4, 42.3}},       // right of it
        {LabelSheet{}, 11, {105.0, 233.1, 86.4, 42.3}},     // last label of the page
        {other, 23, {140.0, 12.9 + 7 * 33.9, 70.0, 33.9}},  // last of a 24-label sheet
    };
    // Cells run row-major. Index 1 on the default two-column sheet is 18.6 + 86.4 = 105.0 across,
    // and index 11 is row 5, 21.6 + 5 × 42.3 = 233.1 down. Index 23 on the 24-label sheet is
    // column 2, row 7.
    for (const Case& c : cases) {
        const Rect r = LabelCell(c.sheet, c.index);
        EXPECT_NEAR(r.x, c.cell.x, 1e-9) << c.index;
        EXPECT_NEAR(r.y, c.cell.y, 1e-9) << c.index;
        // The size has no tolerance: the cell must carry the sheet's label size exactly.
        EXPECT_EQ(r.width, c.cell.width);
        EXPECT_EQ(r.height, c.cell.height);
    }
    // The default sheet's last label ends inside the A4 page.
    const Rect last = LabelCell(LabelSheet{}, 11);
    // That cell ends at 105.0 + 86.4 = 191.4 across and 233.1 + 42.3 = 275.4 down.
    EXPECT_LE(last.x + last.width, kA4Width);
    EXPECT_LE(last.y + last.height, kA4Height);
}

TEST(PrintLayout, SlotsAndPagesFromAStartPosition) {
    const LabelSheet sheet;
    struct Case {
        int start, k, page, index;
    } slots[] = {{0, 0, 0, 0},  {0, 11, 0, 11}, {0, 12, 1, 0}, {5, 0, 0, 5},
                 {5, 6, 0, 11}, {5, 7, 1, 0},   {11, 1, 1, 0}};
    // The k-th label after start lands in slot start + k of the 12-label sheet; start 5 with k 7
    // is slot 12, which is page 1, index 0.
    for (const Case& c : slots) {
        const LabelSlot s = LabelSlotOf(sheet, c.start, c.k);
        EXPECT_EQ(s.page, c.page) << c.start << " " << c.k;
        EXPECT_EQ(s.index, c.index) << c.start << " " << c.k;
    }
    // The page count is whatever the last slot reaches. 3001 labels from 0 end in slot 3000, page
    // 250, which makes 251 pages. No labels give no pages, and start 11 with 2 labels spills onto
    // a second page.
    const std::array<int, 3> pages[] = {{0, 0, 0},      {0, 1, 1},  {0, 12, 1}, {0, 13, 2},
                                        {0, 3001, 251}, {11, 1, 1}, {11, 2, 2}};
    for (const auto& [start, labels, count] : pages)
        EXPECT_EQ(LabelPageCount(sheet, start, labels), count) << start << " " << labels;
}

// Settings from the values of Columns, Rows, Width, Height, LeftMargin, TopMargin, PitchX,
// PitchY and Start.
LabelSettings Typed(const std::array<std::u16string_view, 9>& v) {
    // The pointers are in the order of the values listed above, so v[i] fills the i-th setting.
    // Views left out of a braced initializer are empty and store empty strings, the unset case.
    LabelSettings s;
    std::u16string* keys[] = {&s.columns,   &s.rows,   &s.width,  &s.height, &s.leftMargin,
                              &s.topMargin, &s.pitchX, &s.pitchY, &s.start};
    for (std::size_t i = 0; i < v.size(); ++i) *keys[i] = v[i];
    return s;
}

TEST(PrintLayout, SheetFromTheSettings) {
    // Start is typed from 1 and stored from 0: "7" gives 6 and "12" gives 11, and a start past the
    // last label gives 0. A value that is not a number falls back to its own default, and an empty
    // pitch takes the label's size. A sheet that leaves the page (three columns of 86.4 are 259.2
    // wide) or whose pitch is below the label size falls back to the whole default sheet.
    struct Case {
        const char* what;
        std::array<std::u16string_view, 9> in;
        int columns, rows;
        double width, pitchX, pitchY;
        int start;
    } cases[] = {
        {"nothing set", {}, 2, 6, 86.4, 86.4, 42.3, 0},
        {"24 labels, pitch from the size",
         {u"3", u"8", u"70", u"33.9", u"0", u"12.9", u"", u"", u"7"},
         3,
         8,
         70,
         70,
         33.9,
         6},
        {"pitch wider than the label",
         {u"2", u"6", u"80", u"", u"20", u"", u"90", u"", u""},
         2,
         6,
         80,
         90,
         42.3,
         0},
        {"no number: that value's default",
         {u"zwei", u"", u"", u"", u"", u"", u"", u"", u"x"},
         2,
         6,
         86.4,
         86.4,
         42.3,
         0},
        {"full-width digits are no number", {u"３"}, 2, 6, 86.4, 86.4, 42.3, 0},
        {"leaves the page: the default sheet", {u"3", u"", u"86.4"}, 2, 6, 86.4, 86.4, 42.3, 0},
        {"labels overlap: the default sheet",
         {u"", u"", u"", u"", u"", u"", u"80"},
         2,
         6,
         86.4,
         86.4,
         42.3,
         0},
        {"start beyond the sheet",
         {u"", u"", u"", u"", u"", u"", u"", u"", u"13"},
         2,
         6,
         86.4,
         86.4,
         42.3,
         0},
        {"start on the last label",
         {u"", u"", u"", u"", u"", u"", u"", u"", u"12"},
         2,
         6,
         86.4,
         86.4,
         42.3,
         11},
    };
    for (const Case& c : cases) {
        const LabelSetup s = LabelSetupFromSettings(Typed(c.in));
        EXPECT_EQ(s.sheet.columns, c.columns) << c.what;
        EXPECT_EQ(s.sheet.rows, c.rows) << c.what;
        EXPECT_DOUBLE_EQ(s.sheet.width, c.width) << c.what;
        EXPECT_DOUBLE_EQ(s.sheet.pitchX, c.pitchX) << c.what;
        EXPECT_DOUBLE_EQ(s.sheet.pitchY, c.pitchY) << c.what;
        EXPECT_EQ(s.start, c.start) << c.what;
    }
}

TEST(PrintLayout, TextWidthInEms) {
    // Half-width characters count half an em and full-width ones a whole em. "No.0012" is 7 × 0.5
    // = 3.5, "〒100-0001" is 1 + 8 × 0.5 = 5 and "ｱｲ" is 1. The surrogate pair in "𠮷野" counts as
    // one character, 2 in all.
    const std::pair<std::u16string_view, double> cases[] = {{u"", 0},           {u"No.0012", 3.5},
                                                            {u"〒100-0001", 5}, {u"山田　太郎", 5},
                                                            {u"ｱｲ", 1},         {u"𠮷野", 2}};
    for (const auto& [text, em] : cases) EXPECT_DOUBLE_EQ(TextWidthEm(text), em) << U8(text);
}

// --- Labels ---

TEST(PrintLayout, LabelHoldsTheEntrysTexts) {
    const std::u16string line =
        Line(u"山田　太郎", u"100-0001", u"東京都中央区1-2-3　中央ビル5F", u"花子,,七文字の名前だ");
    const std::vector<TextRun> runs = LayoutLabel(line, LabelCell(LabelSheet{}, 0));
    const std::vector<std::u16string> expected = {
        u"No.0001",        u"〒100-0001", u"東京都中央区1-2-3", u"中央ビル5F",
        u"山田　太郎　様", u"花子　様",   u"七文字の名前だ"};
    EXPECT_EQ(Texts(runs), expected);
}

TEST(PrintLayout, JointNamesAlignUnderTheGivenName) {
    const Rect cell = LabelCell(LabelSheet{}, 3);
    struct Case {
        const char16_t* name;
        const char16_t* joint;
        const char16_t* text;
        double ems;  // the joint name's offset from the name, in the names' size
    } cases[] = {
        {u"山田　太郎", u"花子", u"花子　様", 3},
        {u"長谷川　一", u"ゆき", u"ゆき　様", 4},
        {u"佐藤一郎", u"花子", u"花子　様", 0},                    // no full-width space
        {u"山田　太郎", u"七文字の名前だ", u"七文字の名前だ", 0},  // too long: alone, no honorific
        {u"山田　太郎", u"a~b", u"a,b　様", 3},                    // a typed comma
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = LayoutLabel(
            Line(c.name, u"100-0001", u"港区1-1", std::u16string(c.joint) + u",,"), cell);
        const TextRun* name = Find(runs, std::u16string(c.name) + u"　様");
        const TextRun* joint = Find(runs, c.text);
        ASSERT_TRUE(name && joint) << U8(c.joint);
        EXPECT_EQ(joint->size, name->size);
        EXPECT_NEAR(joint->x - name->x, c.ems * name->size, 1e-9) << U8(c.joint);
        EXPECT_GT(joint->y, name->y);
    }
}

TEST(PrintLayout, LongTextsShrinkInsideTheirLabel) {
    const std::u16string longAddress =
        u"北海道札幌市中央区北一条西二丁目一番地札幌市役所本庁舎内特別区域第三号棟四階南側事務室前";
    const std::u16string longName = u"寿限無寿限無五劫の擦り切れ　海砂利水魚の水行末雲来末風来末";
    // 5 columns by 13 rows, so index 64 in the cases below is the last cell, row 12 column 4.
    LabelSheet small;  // a 65-label sheet's cell
    small.columns = 5, small.rows = 13, small.width = 38.1, small.height = 21.2;
    small.left = 9.75, small.top = 10.7, small.pitchX = 38.1, small.pitchY = 21.2;
    struct Case {
        const char* what;
        std::u16string line;
        Rect cell;
    } cases[] = {
        {"plain", Line(u"山田　太郎", u"100-0001", u"港区1-1"), LabelCell(LabelSheet{}, 0)},
        {"long address", Line(u"山田　太郎", u"100-0001", longAddress + u"　" + longAddress),
         LabelCell(LabelSheet{}, 5)},
        {"long name", Line(longName, u"100-0001", u"港区1-1"), LabelCell(LabelSheet{}, 11)},
        {"three joint names",
         Line(u"山田　太郎", u"100-0001", u"東京都中央区1-2-3　中央ビル5F",
              u"花子,一郎,七文字の名前だ"),
         LabelCell(LabelSheet{}, 2)},
        {"everything long on a small label",
         Line(longName, u"100-0001", longAddress + u"　" + longAddress,
              u"花子,寿限無寿限無五劫の擦り切れ海砂利水魚,ゆき", u"No.9999"),
         LabelCell(small, 64)},
        {"no postal code, no No.", Line(u"山田　太郎", u"", u"港区1-1", u",,", u""),
         LabelCell(LabelSheet{}, 0)},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = LayoutLabel(c.line, c.cell);
        ExpectSeparateInside(runs, c.cell, c.what);
        // Shrinking stops at kLabelMinSize: every run stays at or above it while all runs stay
        // inside the cell and apart.
        for (const TextRun& r : runs) EXPECT_GE(r.size, kLabelMinSize) << c.what;
    }
}

TEST(PrintLayout, AddressesWrapAtNaturalPoints) {
    struct Case {
        std::u16string_view address;
        double width;  // in ems
        std::vector<std::u16string> lines;
    } cases[] = {
        // After the city or the town, before the block number; "一丁目" and "1-2-3" stay whole.
        {u"東京都千代田区丸の内一丁目2番3号", 12, {u"東京都千代田区丸の内", u"一丁目2番3号"}},
        {u"大阪府大阪市北区梅田三丁目1-2-3", 10, {u"大阪府大阪市北区梅田", u"三丁目1-2-3"}},
        {u"秋田県秋田市土崎港古川町12-345", 11, {u"秋田県秋田市", u"土崎港古川町12-345"}},
        {u"秋田県秋田市土崎港古川町12-345", 7, {u"秋田県秋田市", u"土崎港古川町", u"12-345"}},
        // A space is a break of its own and is not printed at either end of a line.
        {u"港区芝公園4-2-8　東京タワービル", 9, {u"港区芝公園4-2-8", u"東京タワービル"}},
        // A number wider than the line is not broken.
        {u"1234567890-1234567890", 5, {u"1234567890-1234567890"}},
        // Short enough: one line.
        {u"港区1-1", 10, {u"港区1-1"}},
    };
    // The width is in ems, measured by TextWidthEm. At 11 ems the rest "土崎港古川町12-345" is 6 + 3 = 9
    // ems and stays on one line after "秋田県秋田市". At 7 ems the number needs a line of its own.
    for (const Case& c : cases)
        EXPECT_EQ(WrapAddress(c.address, c.width, TextWidthEm), c.lines) << U8(c.address);
}

TEST(PrintLayout, LongAddressWrapsOnTheLabelAndTheCard) {
    const std::u16string address =
        u"北海道札幌市中央区北一条西二丁目一番地札幌市役所本庁舎内特別区域第三号棟四階南側事務室前";
    const std::u16string line = Line(u"山田　太郎", u"100-0001", address);
    // The label: the whole address in lines no smaller than readable, broken at natural points.
    bool complete = false;
    const Rect cell = LabelCell(LabelSheet{}, 0);
    // complete is an out-parameter telling whether all the text fit.
    const std::vector<TextRun> label = LayoutLabel(line, cell, &complete);
    EXPECT_TRUE(complete);
    std::u16string joined;
    for (const TextRun& r : label) {
        EXPECT_GE(r.size, kLabelMinSize);
        // With No., postal code and name left out, the remaining runs joined give the address back
        // unchanged, so wrapping neither drops nor adds characters.
        if (r.text != u"No.0001" && r.text != u"〒100-0001" && r.text != u"山田　太郎　様")
            joined += r.text;
    }
    EXPECT_EQ(joined, address);
    ExpectSeparateInside(label, cell, "label");
    // The card: every glyph of the address, in columns of readable size.
    const std::vector<TextRun> card = LayoutPostcard(line, {}, &complete);
    EXPECT_TRUE(complete);
    std::size_t glyphs = 0;
    for (const TextRun& r : card)
        if (r.font == PrintFont::VerticalMincho) {
            EXPECT_GE(r.size, kPostcardMinSize) << U8(r.text);
            ++glyphs;
        }
    EXPECT_EQ(glyphs, VerticalGlyphs(address).size() + VerticalGlyphs(u"山田太郎様").size());
    // A short address stays on one line.
    const std::vector<TextRun> plain =
        LayoutLabel(Line(u"山田　太郎", u"1", u"港区1-1"), LabelCell(LabelSheet{}, 0));
    // Even with a one-digit postal code the runs come as No., postal code, address, name, so index
    // 2 is the address.
    EXPECT_EQ(plain[2].text, u"港区1-1");
    EXPECT_EQ(plain[3].text, u"山田　太郎　様");
}

// What cannot fit at the smallest readable size is left out and reported, never shrunk.
TEST(PrintLayout, WhatCannotFitIsReported) {
    const std::u16string address =
        u"北海道札幌市中央区北一条西二丁目一番地札幌市役所本庁舎内特別区域第三号棟四階南側事務室前";
    // Four copies of the address cannot fit a 38.1 by 21.2 cell at the minimum size.
    const std::u16string huge = address + u"　" + address + address + address;
    LabelSheet small;  // a 65-label sheet's cell
    small.columns = 5, small.rows = 13, small.width = 38.1, small.height = 21.2;
    small.left = 9.75, small.top = 10.7, small.pitchX = 38.1, small.pitchY = 21.2;
    // The flag starts true, so a false can only come from the layout. The last call shows that the
    // same flag is set back to true when everything fits.
    bool complete = true;
    const Rect cell = LabelCell(small, 0);
    const std::vector<TextRun> label =
        LayoutLabel(Line(u"山田　太郎", u"1", huge), cell, &complete);
    EXPECT_FALSE(complete);
    ExpectSeparateInside(label, cell, "label");
    for (const TextRun& r : label) EXPECT_GE(r.size, kLabelMinSize);
    const std::vector<TextRun> card =
        LayoutPostcard(Line(u"山田　太郎", u"1", huge), {}, &complete);
    EXPECT_FALSE(complete);
    for (const TextRun& r : card) EXPECT_GE(r.size, kPostcardMinSize);
    LayoutLabel(Line(u"山田　太郎", u"1", u"港区1-1"), cell, &complete);
    EXPECT_TRUE(complete);
}

// --- Postcards ---

TEST(PrintLayout, PostalCodeBoxesOfAPostcard) {
    const std::array<Rect, 7> boxes = PostalCodeBoxes();
    // The boxes step 7.0 apart for the first three digits, then 7.6 before the fourth, then 6.8.
    // 86.3 + 5.7 = 92.0 puts the last box's right edge 8.0 in from the card's right side and 47.7
    // from the first box's left edge.
    const double left[] = {44.3, 51.3, 58.3, 65.9, 72.7, 79.5, 86.3};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(boxes[i].x, left[i], 1e-9) << i + 1;
        EXPECT_DOUBLE_EQ(boxes[i].y, 12.0);
        EXPECT_DOUBLE_EQ(boxes[i].width, 5.7);
        EXPECT_DOUBLE_EQ(boxes[i].height, 8.0);
    }
    EXPECT_NEAR(boxes[6].x + boxes[6].width, kPostcardWidth - 8.0, 1e-9);
    EXPECT_NEAR(boxes[6].x + boxes[6].width - boxes[0].x, 47.7, 1e-9);
}

TEST(PrintLayout, PostcardDigitsSitInTheirBoxes) {
    const std::pair<std::u16string_view, std::u16string_view> codes[] = {
        {u"100-0001", u"1000001"}, {u"１２３－４５６７", u"1234567"}, {u"060", u"060"}, {u"", u""}};
    const std::array<Rect, 7> boxes = PostalCodeBoxes();
    for (const auto& [code, digits] : codes) {
        EXPECT_EQ(PostalDigits(code), digits) << U8(code);
        const std::vector<TextRun> runs = LayoutPostcard(Line(u"山田　太郎", code, u"港区1-1"), {});
        std::size_t found = 0;
        for (const TextRun& r : runs) {
            // The boxes end at 12 + 8 = 20, so only runs above that are taken as digits, in run
            // order.
            if (r.y >= 20.0) continue;  // below the boxes
            ASSERT_LT(found, digits.size());
            EXPECT_EQ(r.text, std::u16string(1, digits[found]));
            const Rect& b = boxes[found];
            // Each digit stays at least 0.5 clear of every side of its box and is centred on both
            // axes.
            EXPECT_TRUE(Inside(Box(r), b, 0.5)) << U8(code) << " digit " << found + 1;
            // Centred in the box.
            EXPECT_NEAR(r.x + Box(r).width / 2, b.x + b.width / 2, 1e-9);
            EXPECT_NEAR(r.y + r.size / 2, b.y + b.height / 2, 1e-9);
            ++found;
        }
        EXPECT_EQ(found, digits.size()) << U8(code);
    }
}

TEST(PrintLayout, VerticalGlyphs) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"1-2-3", u"一丨二丨三"},                   // house numbers
        {u"１０－２０", u"一〇丨二〇"},              // full-width digits
        {u"コーポ", u"コ丨ポ"},                      // the long-vowel mark
        {u"A棟 5F", u"Ａ棟　五Ｆ"},                  // half-width letters and space
        {u"（ビル）", u"\uFE35ビル\uFE36"},          // brackets
        {u"(1)", u"\uFE35一\uFE36"},                 // half-width brackets
        {u"「本館」、", u"\uFE41本館\uFE42\uFE11"},  // corner brackets, comma
        {u"【東】。…", u"\uFE3B東\uFE3C\uFE12\uFE19"},
    };
    // The glyphs of each position are joined. Digits become kanji numerals, hyphens and the
    // long-vowel mark become 丨, half-width letters and spaces become full-width, and brackets and
    // punctuation take their vertical forms, as in the table.
    for (const auto& [text, vertical] : cases) {
        std::u16string joined;
        for (const std::u16string& g : VerticalGlyphs(text)) joined += g;
        EXPECT_EQ(joined, vertical) << U8(text);
    }
    // One position per character; a surrogate pair is one, a lone half of one is one too.
    const std::pair<std::u16string_view, std::size_t> counts[] = {
        {u"𠮷野12", 4}, {u"\xD842野", 2}, {u"野\xD842", 2}, {u"\xDFB7野", 2}};
    for (const auto& [text, n] : counts) EXPECT_EQ(VerticalGlyphs(text).size(), n);
    // The pair stays together as one glyph rather than being split.
    EXPECT_EQ(VerticalGlyphs(u"𠮷野")[0], u"𠮷");
}

TEST(PrintLayout, PostcardTextsStayApart) {
    const Sender sender{u"後援会事務所", u"100-0005", u"東京都千代田区丸の内1-1-1"};
    const std::u16string longAddress =
        u"北海道札幌市中央区北一条西二丁目一番地札幌市役所本庁舎内特別区域第三号棟四階南側事務室前"
        u"　サンプルマンション1001号室（北側）";
    struct Case {
        const char* what;
        std::u16string line;
        Sender sender;
    } cases[] = {
        {"plain", Line(u"山田　太郎", u"100-0001", u"東京都中央区1-2-3　中央ビル5F"), {}},
        {"three joint names with a sender",
         Line(u"山田　太郎", u"100-0001", u"東京都中央区1-2-3　中央ビル5F",
              u"花子,一郎,七文字の名前だ"),
         sender},
        {"long address and name",
         Line(u"寿限無寿限無五劫の擦り切れ　海砂利水魚の水行末", u"100-0001", longAddress,
              u"花子,,"),
         sender},
    };
    const std::array<Rect, 7> boxes = PostalCodeBoxes();
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = LayoutPostcard(c.line, c.sender);
        // The card less 3 on every side; each run must lie within it and apart from all the
        // others.
        ExpectSeparateInside(runs, {3, 3, kPostcardWidth - 6, kPostcardHeight - 6}, c.what);
        // Only the digits enter the postal code boxes.
        for (const TextRun& r : runs)
            for (const Rect& b : boxes)
                if (Overlap(Box(r), b)) {
                    // A run that enters a box must be a single character, the digit placed there.
                    EXPECT_EQ(r.text.size(), 1u) << c.what;
                }
    }
    // The name stands in the centre of the card, "様" below it in the same column.
    const std::vector<TextRun> runs =
        LayoutPostcard(Line(u"山田　太郎", u"100-0001", u"港区1-1"), {});
    const TextRun* family = Find(runs, u"山");
    const TextRun* sama = Find(runs, u"様");
    ASSERT_TRUE(family && sama);
    // The first glyph of the family name is centred across the card's width, and "様" shares its
    // column.
    EXPECT_NEAR(family->x + family->size / 2, kPostcardWidth / 2, 1e-9);
    EXPECT_EQ(sama->x, family->x);
    EXPECT_GT(sama->y, family->y);
    EXPECT_EQ(family->font, PrintFont::VerticalMincho);
}

TEST(PrintLayout, PostcardJointNamesBesideTheName) {
    const std::vector<TextRun> runs =
        LayoutPostcard(Line(u"山田　太郎", u"100-0001", u"港区1-1", u"花子,,"), {});
    // Find returns the first "太" and the first "花", so these are the first glyphs of the given
    // name's and the joint name's columns.
    const TextRun* given = Find(runs, u"太");
    const TextRun* joint = Find(runs, u"花");
    ASSERT_TRUE(given && joint);
    EXPECT_NEAR(given->x + given->size / 2, kPostcardWidth / 2, 1e-9);  // still in the centre
    EXPECT_LT(joint->x, given->x);                                      // to the left
    EXPECT_EQ(joint->y, given->y);                                      // level with the given name
    EXPECT_EQ(joint->size, given->size);
}

// --- The save dialog ---

TEST(PrintLayout, LabelExportOffersTheTwoPdfTypes) {
    const SaveRequest r = LabelSaveRequest(u"誕生月『全月』");
    // Checked before the filters are indexed.
    ASSERT_EQ(r.filters.size(), 4u);
    // Each PDF type proposes a name of its own, so that a second save does not offer to
    // overwrite the first.
    EXPECT_EQ(r.defaultName, u"Labrin誕生月『全月』");
    EXPECT_EQ(r.filters[kLabelSheetPdf].defaultName, u"宛名ラベル誕生月『全月』");
    EXPECT_EQ(r.filters[kPostcardPdf].defaultName, u"はがき宛名誕生月『全月』");
    EXPECT_EQ(r.filters[0].name, u"CSVﾃﾞｰﾀ");
    EXPECT_EQ(r.filters[1].name, u"全て");
    EXPECT_EQ(r.filters[kLabelSheetPdf].name, u"宛名ラベル A4");
    EXPECT_EQ(r.filters[kPostcardPdf].name, u"はがき宛名");
    EXPECT_EQ(r.filters[kPostcardPdf].patterns, u"*.pdf");
    EXPECT_EQ(r.defaultExt, u"csv");
}

// --- The document ---

class PageCounter : public PdfPrinter {
public:
    // Begin ignores the path and keeps the page size, AddPage keeps a copy of each page's runs,
    // and no step ever fails.
    bool Begin(std::u16string_view, double w, double h) override {
        width = w, height = h;
        return true;
    }
    void AddPage(const std::vector<TextRun>& runs) override { pages.push_back(runs); }
    bool Finish() override { return true; }
    double width = 0, height = 0;
    std::vector<std::vector<TextRun>> pages;
};

TEST(PrintLayout, DocumentPagesInListOrder) {
    // Line i carries the No. i; every third line is not exported.
    std::vector<std::u16string> lines;
    std::vector<char> exported;
    for (int i = 1; i <= 40; ++i) {
        lines.push_back(
            Line(u"山田　太郎", u"100-0001", u"港区1-1", u",,", u"No." + ZeroPad(i, 4)));
        exported.push_back(i % 3 != 0);
    }
    struct Case {
        AddressPrintKind kind;
        int start, entries;  // the first `entries` lines
        std::size_t pages;
        double width;
        const char16_t* firstNo;  // on the first page (labels)
        const char16_t* lastNo;   // the last No. on the last page (labels)
    } cases[] = {
        {AddressPrintKind::Labels, 0, 1, 1, kA4Width, u"No.0001", u"No.0001"},
        {AddressPrintKind::Labels, 0, 17, 1, kA4Width, u"No.0001", u"No.0017"},  // 12 labels
        {AddressPrintKind::Labels, 0, 19, 2, kA4Width, u"No.0001", u"No.0019"},  // 13 labels
        {AddressPrintKind::Labels, 10, 4, 2, kA4Width, u"No.0001", u"No.0004"},  // 2 + 1
        {AddressPrintKind::Postcards, 0, 5, 4, kPostcardWidth, nullptr, nullptr},
    };
    // 17 entries drop 5 lines, leaving 12 labels on one page; 19 entries drop 6, leaving 13 and a
    // second page. Start 10 with 4 entries prints 1, 2 and 4 in slots 10 and 11 and in slot 0 of
    // the next page. 5 postcards drop one and make four pages, one per card.
    for (const Case& c : cases) {
        AddressPrintJob job;
        job.kind = c.kind;
        job.labels.start = c.start;
        const std::vector<std::u16string> some(lines.begin(), lines.begin() + c.entries);
        const std::vector<char> marks(exported.begin(), exported.begin() + c.entries);
        PageCounter printer;
        int steps = 0;
        // The progress callback is expected once per entry, exported or not, with indices 0, 1, 2
        // and so on in order.
        ASSERT_TRUE(WriteAddressPdf(printer, u"x.pdf", job, some, marks,
                                    [&](int j) { EXPECT_EQ(j, steps++); }));
        EXPECT_EQ(steps, c.entries);
        EXPECT_EQ(printer.width, c.width);
        ASSERT_EQ(printer.pages.size(), c.pages) << c.entries;
        if (c.kind == AddressPrintKind::Postcards) continue;
        // The first run of the first page is the first label's No.
        EXPECT_EQ(printer.pages.front().front().text, c.firstNo);
        std::u16string last;
        // The last run starting with "No." on the last page belongs to the last label printed.
        for (const TextRun& r : printer.pages.back())
            if (r.text.starts_with(u"No.")) last = r.text;
        EXPECT_EQ(last, c.lastNo) << c.entries;
        // The first label sits in the start position's cell.
        EXPECT_TRUE(
            Inside(Box(printer.pages.front().front()), LabelCell(job.labels.sheet, c.start)));
    }
}

}  // namespace
}  // namespace zl
