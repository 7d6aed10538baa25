// The address printing of the label export: the save dialog's two extra file types, and the
// document of labels or postcards for the entries the label CSV would hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/PrintLayout.h"
#include "platform/PdfPrinter.h"
#include "platform/Services.h"

namespace zl {

// The file types of the label export's save dialog, in this order.
enum LabelFileType { kLabelCsv = 0, kLabelAll = 1, kLabelSheetPdf = 2, kPostcardPdf = 3 };

// The label export's save dialog for the birth month's title ("誕生月『全月』"): the CSV
// export's, proposing "Labrin" + title, with "宛名ラベル A4 (*.pdf)" and "はがき宛名 (*.pdf)"
// after its two types, which propose "宛名ラベル" + title and "はがき宛名" + title.
SaveRequest LabelSaveRequest(std::u16string_view monthTitle);

enum class AddressPrintKind { Labels, Postcards };

struct AddressPrintJob {
    AddressPrintKind kind = AddressPrintKind::Labels;
    LabelSetup labels;
    Sender sender;
};

// The page size of a kind, in millimetres.
Rect PageOf(AddressPrintKind kind);

// Writes the document of the lines marked in `exported`, in list order: labels on A4 sheets
// (the first page from the job's start position) or one postcard per entry. `step` is called
// with each line's position after it was handled; the positions of the lines whose label or
// card could not hold everything are added to `unfit` (when given). False when the file could
// not be written.
bool WriteAddressPdf(PdfPrinter& printer, std::u16string_view path, const AddressPrintJob& job,
                     const std::vector<std::u16string>& lines, const std::vector<char>& exported,
                     const std::function<void(int)>& step, std::vector<int>* unfit = nullptr);

}  // namespace zl
