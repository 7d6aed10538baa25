// The label export (1047) with a PDF file type: the labels or postcards of the entries the CSV
// would hold, written through the printer seam and opened with the desktop's PDF program.
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "export/AddressPrint.h"
#include "roster/RosterLine.h"

namespace zl {

void CzorvelDlg::PrintAddressPdf(int fileType, const std::u16string& path,
                                 const std::vector<char>& exported) {
    AddressPrintJob job;
    job.kind = fileType == kPostcardPdf ? AddressPrintKind::Postcards : AddressPrintKind::Labels;
    job.labels = LabelSetupFromSettings(settings.label);
    job.sender = {settings.label.senderName, settings.label.senderPostalCode,
                  settings.label.senderAddress};
    const int n = roster_.Count();
    ui.SetProgressRange(id::kProgress, 0, n - 1);
    ui.SetVisible(id::kProgress, true);
    std::vector<int> unfit;
    const bool written =
        p.printer && WriteAddressPdf(
                         *p.printer, path, job, roster_.Lines(), exported,
                         [this](int j) { ui.SetProgressPos(id::kProgress, j); }, &unfit);
    if (!written) {
        ShowMessage(*p.boxes, u"PDFファイル『" + path +
                                  u"』を書き込めませんでした。\nPDFファイル出力を中止しました。");
        ui.SetVisible(id::kProgress, false);
        return;
    }
    ShowMessage(*p.boxes, job.kind == AddressPrintKind::Labels
                              ? u"宛名ラベルのPDFファイル出力を行ないました。"
                              : u"はがき宛名のPDFファイル出力を行ないました。");
    ui.SetVisible(id::kProgress, false);
    // Entries printed only as far as they fit, listed so that they can be written by hand.
    if (!unfit.empty()) {
        std::u16string list;
        for (int j : unfit) {
            const std::u16string_view line = roster_.Lines()[static_cast<std::size_t>(j)];
            list += u"\n" + std::u16string(GetField(RosterField::No, line).text) + u"　" +
                    DecodeFieldText(GetField(RosterField::Name, line).text);
        }
        ShowMessage(*p.boxes,
                    u"次の宛名は文字が小さくなりすぎるため、入る所までを印刷しました。"
                    u"手書きで補ってください。" +
                        list);
    }
    OpenFileForUser(path, u"PDFファイルを保存しましたが、開くことができませんでした。");
}

}  // namespace zl
