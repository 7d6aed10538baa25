/*
 * Qt versions of the import's windows: a file chooser for the source, a mapping dialog built from
 * an ImportPreview that returns an ImportChoice, a summary box, and a window-modal progress
 * dialog. Each dialog is modal and lives only for the call that shows it; QtProgress instead keeps
 * its dialog from Begin until End. Step is called between those two, and reports true when no
 * dialog is open.
 */
#include "ui/QtImport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/TextUtil.h"
#include "ui/QtConvert.h"

namespace zl {

// Each filter becomes "name (patterns)", for example "CSV (*.csv)", and the filters are joined
// with ";;". Cancelling, or closing with no file, gives nullopt.
std::optional<std::u16string> QtOpenDialog::AskOpenPath(const OpenRequest& request) {
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << Q(f.name) + QStringLiteral(" (") + Q(f.patterns) + QLatin1Char(')');
    QFileDialog dialog(owner_, Q(request.title), Q(folder_), filters.join(";;"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a single file that already exists can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return U(dialog.selectedFiles().first());
}

// preview_ is kept as a reference, so the preview must outlive the dialog. In AskMapping it does,
// because the dialog ends inside that call.
ImportMappingDialog::ImportMappingDialog(QWidget* parent, const ImportPreview& preview)
    : QDialog(parent), preview_(preview) {
    setWindowTitle(QStringLiteral("名簿取込 - ") + Q(preview.fileName));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("各列をどの項目に取り込むか選んでください。（先頭の数行を表示しています）"),
        this));
    header_ = new QCheckBox(QStringLiteral("1行目は見出し（取り込まない）"), this);
    header_->setChecked(preview.header);
    layout->addWidget(header_);

    const int columns = static_cast<int>(preview.columns);
    // One row more than the preview: row 0 holds a field chooser per column, and file row r is
    // shown in table row r + 1.
    table_ = new QTableWidget(static_cast<int>(preview.rows.size()) + 1, columns, this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    QStringList numbers;
    for (int c = 0; c < columns; ++c) numbers << QString::number(c + 1);
    table_->setHorizontalHeaderLabels(numbers);
    QStringList rowLabels{QStringLiteral("取込先")};
    for (std::size_t r = 0; r < preview.rows.size(); ++r) rowLabels << QString::number(r + 1);
    table_->setVerticalHeaderLabels(rowLabels);
    for (int c = 0; c < columns; ++c) {
        auto* combo = new QComboBox(table_);
        for (const std::u16string& name : preview.fieldNames) combo->addItem(Q(name));
        table_->setCellWidget(0, c, combo);
        fields_.push_back(combo);
    }
    // Cells past the column count are not shown, and short rows leave their remaining cells empty.
    for (std::size_t r = 0; r < preview.rows.size(); ++r)
        for (std::size_t c = 0; c < preview.rows[r].size() && c < preview.columns; ++c)
            table_->setItem(static_cast<int>(r) + 1, static_cast<int>(c),
                            new QTableWidgetItem(Q(preview.rows[r][c])));
    table_->resizeColumnsToContents();
    // Content widths are held between 110 and 200 pixels: 60 becomes 110, and 350 becomes 200.
    for (int c = 0; c < columns; ++c)
        table_->setColumnWidth(c, std::min(200, std::max(table_->columnWidth(c), 110)));
    layout->addWidget(table_, 1);

    keepDuplicates_ = new QCheckBox(QStringLiteral("名簿にある人と重複している行も取り込む"), this);
    layout->addWidget(keepDuplicates_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("取り込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // ShowGuesses runs once now for the initial state, and again whenever the header box toggles.
    // This replaces any fields the user has chosen with the guesses for the new state.
    connect(header_, &QCheckBox::toggled, this, [this] { ShowGuesses(); });
    ShowGuesses();
    resize(1040, 420);
}

// The guesses list matches the header state, and it is matched to columns by position. A column
// with no guess gets field 0.
void ImportMappingDialog::ShowGuesses() {
    const std::vector<int>& guesses =
        header_->isChecked() ? preview_.withHeader : preview_.withoutHeader;
    for (std::size_t c = 0; c < fields_.size(); ++c)
        fields_[c]->setCurrentIndex(c < guesses.size() ? guesses[c] : 0);
    // The header row is shown dimmed: it is not imported.
    for (int c = 0; c < table_->columnCount(); ++c)
        if (QTableWidgetItem* item = table_->item(1, c))
            item->setForeground(header_->isChecked() ? QColor(Qt::gray) : palette().text().color());
}

// Fields are the combo indexes, one per column, in column order.
ImportChoice ImportMappingDialog::Choice() const {
    ImportChoice choice;
    choice.header = header_->isChecked();
    for (QComboBox* combo : fields_) choice.fields.push_back(combo->currentIndex());
    choice.keepDuplicates = keepDuplicates_->isChecked();
    return choice;
}

void ImportMappingDialog::SetHeader(bool header) { header_->setChecked(header); }
void ImportMappingDialog::SetField(std::size_t column, int field) {
    // Columns past the last chooser are ignored.
    if (column < fields_.size()) fields_[column]->setCurrentIndex(field);
}
void ImportMappingDialog::SetKeepDuplicates(bool keep) { keepDuplicates_->setChecked(keep); }

std::optional<ImportChoice> QtImportDialogs::AskMapping(const ImportPreview& preview) {
    ImportMappingDialog dialog(owner_, preview);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

std::u16string ImportSummaryText(const ImportCounts& counts) {
    return u"名簿取込が終わりました。\n\n追加した人: " + ToU16(counts.added) +
           u"件\n重複のため取り込まなかった行: " + ToU16(counts.duplicates) +
           u"件\n名前もなまえもないため取り込まなかった行: " + ToU16(counts.problems) + u"件";
}

// Gives true only when the save button was offered and was the one clicked. OK, or closing the
// box, gives false.
bool QtImportDialogs::ShowSummary(const ImportCounts& counts, bool offerLeftOut) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("名簿取込"),
                    Q(ImportSummaryText(counts)), QMessageBox::Ok, owner_);
    QPushButton* save = nullptr;
    if (offerLeftOut)
        save =
            box.addButton(QStringLiteral("取り込まなかった行を保存..."), QMessageBox::ActionRole);
    box.exec();
    return save && box.clickedButton() == save;
}

// The range runs from 0 to total. A minimum duration of 0 shows the dialog at once, and window
// modality blocks only the owner.
void QtProgress::Begin(std::u16string_view text, int total) {
    dialog_ =
        std::make_unique<QProgressDialog>(Q(text), QStringLiteral("キャンセル"), 0, total, owner_);
    dialog_->setWindowTitle(QStringLiteral("名簿取込"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
}

bool QtProgress::Step(int done) {
    // Without Begin, or after End, work just goes on.
    if (!dialog_) return true;
    dialog_->setValue(done);
    // The window keeps drawing and answering while the work goes on.
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

void QtProgress::End() { dialog_.reset(); }

}  // namespace zl
