// The import's windows on Qt: the open-file dialog, the mapping dialog with the first rows of
// the file and a field per column, the summary, and the progress window.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QProgressDialog>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "platform/Services.h"

namespace zl {

class QtOpenDialog : public OpenDialog {
public:
    QtOpenDialog(QWidget* owner, std::u16string folder)
        : owner_(owner), folder_(std::move(folder)) {}
    std::optional<std::u16string> AskOpenPath(const OpenRequest& request) override;

private:
    QWidget* owner_;
    std::u16string folder_;
};

// The mapping dialog: whether the first row is a header, the first rows with a field chooser
// above each column, and whether duplicates are imported too.
class ImportMappingDialog : public QDialog {
public:
    ImportMappingDialog(QWidget* parent, const ImportPreview& preview);

    ImportChoice Choice() const;
    void SetHeader(bool header);
    void SetField(std::size_t column, int field);
    void SetKeepDuplicates(bool keep);

private:
    void ShowGuesses();

    const ImportPreview& preview_;
    QCheckBox* header_;
    QCheckBox* keepDuplicates_;
    QTableWidget* table_;
    std::vector<QComboBox*> fields_;
};

class QtImportDialogs : public ImportDialogs {
public:
    explicit QtImportDialogs(QWidget* owner) : owner_(owner) {}
    std::optional<ImportChoice> AskMapping(const ImportPreview& preview) override;
    bool ShowSummary(const ImportCounts& counts, bool offerLeftOut) override;

private:
    QWidget* owner_;
};

// The summary's text, as the summary window shows it.
std::u16string ImportSummaryText(const ImportCounts& counts);

class QtProgress : public Progress {
public:
    explicit QtProgress(QWidget* owner) : owner_(owner) {}
    void Begin(std::u16string_view text, int total) override;
    bool Step(int done) override;
    void End() override;

private:
    QWidget* owner_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace zl
