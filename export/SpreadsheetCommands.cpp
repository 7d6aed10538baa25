// The two spreadsheet export commands: read the window, ask, fill the workbook, report.
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "export/BirthMonthFilter.h"
#include "export/ExportSteps.h"
#include "export/HeaderCaptions.h"
#include "export/Workbooks.h"

namespace zl {

namespace {

// Shown when there is no spreadsheet object or its Start fails.
constexpr std::u16string_view kCannotStart =
    u"Excelが起動出来ませんでした。\nExcelがインストールされているかご確認ください。";
constexpr std::u16string_view kDone = u"Excel Data出力を行ないました。";

// The progress bar 1057 of the window.
class ProgressBar : public ExportProgress {
public:
    explicit ProgressBar(Controls& ui) : ui_(ui) {}
    // The bar is shown only while a fill runs; its range is set before any Step, so positions run
    // from 0 to `high`.
    void Begin(int high) override {
        ui_.SetVisible(id::kProgress, true);
        ui_.SetProgressRange(id::kProgress, 0, high);
    }
    void Step(int position) override { ui_.SetProgressPos(id::kProgress, position); }
    // Resetting to 0 before hiding means the next export's bar starts empty.
    void End() override {
        ui_.SetProgressPos(id::kProgress, 0);
        ui_.SetVisible(id::kProgress, false);
    }

private:
    Controls& ui_;
};

// A null spreadsheet counts as a failure here, and both commands stop on false. So their later
// uses of *dlg.p.spreadsheet rely on this check having passed.
bool StartSpreadsheet(CzorvelDlg& dlg) {
    if (dlg.p.spreadsheet && dlg.p.spreadsheet->Start()) return true;
    ShowMessage(*dlg.p.boxes, kCannotStart);
    return false;
}

// The completion message, or where the workbook went when no program took it, or why it could
// not be kept.
void ReportFinish(CzorvelDlg& dlg, const SpreadsheetResult& result) {
    // Only NotShown also writes the file's path to the log and asks for an OK button with the
    // information icon.
    switch (result.kind) {
        case SpreadsheetResult::Kind::Shown:
            ShowMessage(*dlg.p.boxes, kDone);
            break;
        case SpreadsheetResult::Kind::NotShown:
            dlg.Log(u"ブックを開くプログラムがありません: " + result.file);
            ShowMessage(*dlg.p.boxes,
                        std::u16string(kDone) +
                            u"\nブックを開くプログラムが見つかりませんでした。"
                            u"次のファイルを開いてください。\n" +
                            result.file +
                            u"\n表計算ソフト（LibreOffice Calc など）をインストールすると、"
                            u"ここから開けます。",
                        BoxButtons::Ok, BoxIcon::Information);
            break;
        case SpreadsheetResult::Kind::NotWritten:
            // The detail gets its own line only when there is one, so an empty detail leaves no
            // trailing newline.
            ShowMessage(*dlg.p.boxes, u"ブックを保存出来ませんでした。\n" + result.file +
                                          (result.detail.empty() ? u"" : u"\n" + result.detail));
            break;
    }
}

}  // namespace

// Checks run in order: no entries, then no data for the chosen birth month, then the user's
// confirmation. The spreadsheet program is started only after all three pass, so a cancelled
// export never starts it.
void CzorvelDlg::OnBnClickedButtonExcel() {
    if (roster_.Count() == 0) {
        ShowMessage(*p.boxes, kNoDataMessage);
        return;
    }
    const std::u16string selector = BirthMonthSelectorText(ui);
    const std::optional<std::u16string> key = BirthMonthKey(selector);
    if (!FindBirthMonthData(*p.boxes, roster_.Lines(), selector, key)) return;
    if (!ConfirmExport(ui, *p.boxes, BirthMonthTitle(selector) + u"のExcel Data出力を行います。"))
        return;
    if (!StartSpreadsheet(*this)) return;
    // The bar lives on the stack through the fill; Finish and its report come after the fill
    // returns.
    ProgressBar progress(ui);
    FillBirthMonthWorkbook(*p.spreadsheet, roster_.Lines(), selector, HeaderCaptions(ui),
                           p.clock->Now(), progress);
    ReportFinish(*this, p.spreadsheet->Finish());
}

// Unlike the birth-month export, this command has no selector and no confirmation step.
void CzorvelDlg::OnBnClickedButtonXls() {
    if (roster_.Count() == 0) {
        ShowMessage(*p.boxes, kNoDataMessage);
        return;
    }
    if (!StartSpreadsheet(*this)) return;
    ProgressBar progress(ui);
    FillExpectationWorkbook(*p.spreadsheet, roster_.Lines(), HeaderCaptions(ui), progress);
    ReportFinish(*this, p.spreadsheet->Finish());
}

}  // namespace zl
