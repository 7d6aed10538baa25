// A PDF document of pages of positioned text, as the address printing hands it over: every run
// is placed by the program in millimetres; the printer only paints it. How the file is written
// is the implementation's business, but it replaces an existing file as a whole or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl {

// Both are fixed-pitch for the program's measuring (export/PrintLayout.h): a half-width
// character is half an em wide, every other character one em.
enum class PrintFont {
    Mincho,         // horizontal text
    VerticalMincho  // one glyph per run, with the vertical presentation forms
};

// One run of text on one line. (x, y) is the top left corner of its first character's em box
// on the page, in millimetres from the page's top left corner; `size` is the em in millimetres.
struct TextRun {
    double x = 0, y = 0, size = 0;
    std::u16string text;
    PrintFont font = PrintFont::Mincho;
};

class PdfPrinter {
public:
    virtual ~PdfPrinter() = default;
    // Starts a document of pages of widthMm x heightMm for `path`; false when no document can
    // be made there.
    virtual bool Begin(std::u16string_view path, double widthMm, double heightMm) = 0;
    // Paints one page.
    virtual void AddPage(const std::vector<TextRun>& runs) = 0;
    // Puts the finished file at the path; false when it could not be written, and then the
    // path holds what it held before.
    virtual bool Finish() = 0;
};

}  // namespace zl
