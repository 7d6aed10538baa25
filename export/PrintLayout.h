// The address printing's pages as plain numbers: where each label sits on an A4 sheet, which
// texts one entry's label or postcard holds, and where each of them goes, in millimetres. The
// texts are measured as the fixed-pitch fonts of PdfPrinter draw them, and every text is made
// small enough to stay inside its label or its place on the card without touching another.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PdfPrinter.h"

namespace zl {

struct LabelSettings;

inline constexpr double kA4Width = 210.0, kA4Height = 297.0;
inline constexpr double kPostcardWidth = 100.0, kPostcardHeight = 148.0;

// A sheet of labels, in millimetres. The default is the common 12-label sheet.
struct LabelSheet {
    int columns = 2, rows = 6;
    double width = 86.4, height = 42.3;
    double left = 18.6, top = 21.6;
    double pitchX = 86.4, pitchY = 42.3;
    int PerPage() const { return columns * rows; }
};

// The sheet and the first page's first label (from 0) as the settings give them. A value that
// is no number or out of range takes its default; a sheet whose labels overlap or leave the A4
// page is replaced by the default sheet, and a start beyond the sheet's last label by 0.
struct LabelSetup {
    LabelSheet sheet;
    int start = 0;
};
LabelSetup LabelSetupFromSettings(const LabelSettings& settings);

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

// The cell of the label at `index` (from 0, left to right, then down) on a page.
Rect LabelCell(const LabelSheet& sheet, int index);

// Where the k-th label of a document goes (k from 0) when the first page starts at `start`.
struct LabelSlot {
    int page = 0;
    int index = 0;
};
LabelSlot LabelSlotOf(const LabelSheet& sheet, int start, int k);
int LabelPageCount(const LabelSheet& sheet, int start, int labels);

// The width of a text in ems: half an em for a half-width character, one em for any other
// (a surrogate pair is one character).
double TextWidthEm(std::u16string_view text);

// The smallest letters printed: a label's, and a postcard's address and names.
inline constexpr double kLabelMinSize = 2.5, kPostcardMinSize = 3.5;

// An address broken into lines of at most `maxWidth` (as `measure` gives it) at natural points:
// after a space, after the prefecture, city, ward, town or village, before the block number;
// never inside a number ("1-2-3", "二丁目" are whole). Spaces at a break are dropped. A number
// wider than a line stays whole on a line of its own.
std::vector<std::u16string> WrapAddress(std::u16string_view text, double maxWidth,
                                        double (*measure)(std::u16string_view));

// The runs of one entry's label (a roster line) in its cell: "〒" with the postal code and the
// No. in the top corners, the address in the two parts of the label CSV, wrapped where a line
// is full, the name with "　様", and the joint names with the honorific, aligned under the given
// name as the label CSV aligns them. Nothing is smaller than kLabelMinSize: what does not fit
// then is left out, and `complete` (when given) is set to false.
std::vector<TextRun> LayoutLabel(std::u16string_view line, const Rect& cell,
                                 bool* complete = nullptr);

// --- Postcards ---

// The seven printed boxes of the postal code on a Japanese postcard, from the left.
std::array<Rect, 7> PostalCodeBoxes();

// The digits of a postal code (half-width, in order; full-width digits taken as digits).
std::u16string PostalDigits(std::u16string_view postalCode);

// A text as written vertically, one glyph per position: digits as kanji numerals, hyphens and
// the long-vowel mark as a vertical stroke, half-width characters as full-width ones, brackets
// and punctuation in their vertical presentation forms.
std::vector<std::u16string> VerticalGlyphs(std::u16string_view text);

// The sender printed small at the bottom left; all empty: no sender.
struct Sender {
    std::u16string name, postalCode, address;
    bool Empty() const { return name.empty() && postalCode.empty() && address.empty(); }
};

// The runs of one entry's postcard (a roster line): the postal code's digits in the boxes, the
// address in vertical lines at the right, the name with "様" large in the centre and the joint
// names beside it, and the sender. The address and the names are never smaller than
// kPostcardMinSize: the address wraps into further columns, and what does not fit then is left
// out, with `complete` (when given) set to false.
std::vector<TextRun> LayoutPostcard(std::u16string_view line, const Sender& sender,
                                    bool* complete = nullptr);

}  // namespace zl
