/*
 * Builds the label export's save dialog and writes its address PDF. WriteAddressPdf walks the
 * lines in list order: a postcard becomes a page at once, while label runs gather until the
 * sheet's positions are used up, and only then become a page.
 */
#include "export/AddressPrint.h"

#include "export/CsvLines.h"

namespace zl {

SaveRequest LabelSaveRequest(std::u16string_view monthTitle) {
    const std::u16string title(monthTitle);
    SaveRequest r = CsvSaveRequest(u"Labrin" + title);
    r.filters.push_back({u"宛名ラベル A4", u"*.pdf", u"宛名ラベル" + title});
    r.filters.push_back({u"はがき宛名", u"*.pdf", u"はがき宛名" + title});
    return r;
}

Rect PageOf(AddressPrintKind kind) {
    return kind == AddressPrintKind::Labels ? Rect{0, 0, kA4Width, kA4Height}
                                            : Rect{0, 0, kPostcardWidth, kPostcardHeight};
}

bool WriteAddressPdf(PdfPrinter& printer, std::u16string_view path, const AddressPrintJob& job,
                     const std::vector<std::u16string>& lines, const std::vector<char>& exported,
                     const std::function<void(int)>& step, std::vector<int>* unfit) {
    const Rect page = PageOf(job.kind);
    if (!printer.Begin(path, page.width, page.height)) return false;
    std::vector<TextRun> runs;
    const LabelSheet& sheet = job.labels.sheet;
    // Zero-based, since LabelSetupFromSettings subtracts one. Only the first page starts here;
    // index is reset to 0 after each full page. Example: with 10 labels per page and a start of 7,
    // the first page holds 3 labels.
    int index = job.labels.start;  // the next label's position on the current page
    bool pageOpen = false;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        if (exported[j]) {
            bool complete = true;
            if (job.kind == AddressPrintKind::Postcards) {
                printer.AddPage(LayoutPostcard(lines[j], job.sender, &complete));
            } else {
                const std::vector<TextRun> label =
                    LayoutLabel(lines[j], LabelCell(sheet, index), &complete);
                runs.insert(runs.end(), label.begin(), label.end());
                pageOpen = true;
                if (++index == sheet.PerPage()) {
                    printer.AddPage(runs);
                    runs.clear();
                    index = 0;
                    pageOpen = false;
                }
            }
            if (!complete && unfit) unfit->push_back(static_cast<int>(j));
        }
        // Called for every line, exported or not, so the progress reaches the last position.
        if (step) step(static_cast<int>(j));
    }
    // Flushes a partly filled last page. pageOpen is false when the last label filled its page, so
    // no empty page is added.
    if (pageOpen) printer.AddPage(runs);
    return printer.Finish();
}

}  // namespace zl
