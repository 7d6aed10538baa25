// The printer seam on Qt: QPdfWriter and QPainter paint the runs with the IPA fonts into a
// temporary file beside the target, which is renamed over it once complete.
#pragma once

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <memory>

#include "platform/PdfPrinter.h"

namespace zl {

class QtPdfPrinter : public PdfPrinter {
public:
    QtPdfPrinter();
    ~QtPdfPrinter() override;
    bool Begin(std::u16string_view path, double widthMm, double heightMm) override;
    void AddPage(const std::vector<TextRun>& runs) override;
    bool Finish() override;

    // The families drawn for each PrintFont.
    static QString Family(PrintFont font);

private:
    void Discard();

    std::filesystem::path target_, temp_;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool firstPage_ = true;
    double unitsPerMm_ = 1;
    QFont fonts_[2];
    double ascent_[2] = {0.88, 0.88};  // of the em, from the top of the em box to the baseline
};

}  // namespace zl
