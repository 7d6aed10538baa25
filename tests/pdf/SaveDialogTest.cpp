// The real save dialog of the label export: the file type chosen in it comes back with the path,
// and a name typed without an extension takes the chosen type's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "export/AddressPrint.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"

namespace zl {
namespace {

// Answers the next file dialog: picks the type, finds `proposed` in the name field, types the
// name, accepts.
void AnswerDialog(const QString& type, const QString& proposed, const QString& name) {
    QTimer::singleShot(0, [type, proposed, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->selectNameFilter(type);
        emit dialog->filterSelected(type);  // as a choice in the type list reports it
        const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_EQ(edit ? edit->text() : QString(), proposed);
        dialog->selectFile(name);
        // Qt's own texts are Japanese: the dialog's accept button reads "保存".
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        const QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
        if (!save) save = box ? box->button(QDialogButtonBox::Open) : nullptr;
        EXPECT_TRUE(save && save->text().startsWith(QStringLiteral("保存")))
            << (save ? save->text().toStdString() : "no button");
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST(SaveDialog, LabelExportAnswersTheChosenType) {
    ASSERT_TRUE(LoadQtJapanese()) << "qt6-translations-l10n is not installed";
    QTemporaryDir dir;
    QtSaveDialog dialog(nullptr, dir.path().toStdU16String());
    struct Case {
        QString type;
        int filter;
        QString proposed;  // the name the type proposes
        QString file;
    } cases[] = {
        {QStringLiteral("CSVﾃﾞｰﾀ (*.csv)"), kLabelCsv, QStringLiteral("Labrin誕生月『全月』"),
         QStringLiteral("a.csv")},
        {QStringLiteral("宛名ラベル A4 (*.pdf)"), kLabelSheetPdf,
         QStringLiteral("宛名ラベル誕生月『全月』"), QStringLiteral("a.pdf")},
        {QStringLiteral("はがき宛名 (*.pdf)"), kPostcardPdf,
         QStringLiteral("はがき宛名誕生月『全月』"), QStringLiteral("a.pdf")},
        {QStringLiteral("全て (*.*)"), kLabelAll, QStringLiteral("Labrin誕生月『全月』"),
         QStringLiteral("a.csv")},
    };
    for (const Case& c : cases) {
        AnswerDialog(c.type, c.proposed, QStringLiteral("a"));
        const std::optional<SaveChoice> choice =
            dialog.AskSave(LabelSaveRequest(u"誕生月『全月』"));
        ASSERT_TRUE(choice) << c.type.toStdString();
        EXPECT_EQ(choice->filter, c.filter) << c.type.toStdString();
        EXPECT_EQ(QString::fromStdU16String(choice->path), dir.filePath(c.file))
            << c.type.toStdString();
    }
}

}  // namespace
}  // namespace zl
