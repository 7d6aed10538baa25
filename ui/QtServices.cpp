/*
 * Implements the desktop services behind the platform seams with Qt and the system. Message boxes
 * and the save dialog use Japanese captions and ask their own questions, and the save dialog
 * adjusts the extension and proposed name as the user switches file types. The clipboard turns the
 * program's code page 932 bytes into Unicode text and back. The shell opener checks a target step
 * by step and refuses programs before it hands anything to the desktop. Each dialog is parented to
 * the owner widget its service was made with.
 */
#include "ui/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/CodePage932.h"
#include "platform/DesktopUrl.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "platform/ProgramLink.h"
#include "ui/MainWindow.h"
#include "ui/QtConvert.h"
#include "ui/os/DesktopOpener.h"

namespace zl {

namespace {

// The button captions of the Japanese message box.
const QString kYes = QStringLiteral("はい(&Y)");
const QString kNo = QStringLiteral("いいえ(&N)");
const QString kCancel = QStringLiteral("キャンセル");
const QString kOk = QStringLiteral("OK");

}  // namespace

// Each "\r\n" pair and each lone "\r" becomes one "\n", and a lone "\n" passes through unchanged;
// for example, "a\r\nb\rc" gives "a\nb\nc".
QString BoxText(std::u16string_view text) {
    QString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += QLatin1Char('\n');
            // Skips the "\n" of a "\r\n" pair, so the pair gives one break rather than two.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out += QChar(text[i]);
        }
    }
    return out;
}

BoxAnswer QtMessageBoxes::Show(std::u16string_view text, BoxIcon icon, BoxButtons buttons) {
    QMessageBox box(owner_);
    box.setWindowTitle(QStringLiteral("zorvel"));
    // Plain text keeps a "<" in the message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(BoxText(text));
    // Exclamation and Warning share Qt's warning icon; any other value leaves the box with no
    // icon.
    switch (icon) {
        case BoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxIcon::Exclamation:
        case BoxIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case BoxIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
        case BoxButtons::Ok:
            ok = box.addButton(kOk, QMessageBox::AcceptRole);
            box.setEscapeButton(ok);
            break;
        case BoxButtons::OkCancel:
            ok = box.addButton(kOk, QMessageBox::AcceptRole);
            cancel = box.addButton(kCancel, QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
            break;
        case BoxButtons::YesNoCancel:
            yes = box.addButton(kYes, QMessageBox::YesRole);
            no = box.addButton(kNo, QMessageBox::NoRole);
            cancel = box.addButton(kCancel, QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
            break;
        case BoxButtons::YesNo:
            yes = box.addButton(kYes, QMessageBox::YesRole);
            no = box.addButton(kNo, QMessageBox::NoRole);
            break;
    }
    // The default is OK where there is one, else Yes; every button set has one of the two.
    box.setDefaultButton(ok ? ok : yes);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A click on a known button gives its answer. A box closed any other way answers Cancel if it
    // has a Cancel button, else Ok for the OK box and No for Yes/No; for example, a Yes/No box
    // closed from its title bar answers No.
    if (clicked && clicked == yes) return BoxAnswer::Yes;
    if (clicked && clicked == no) return BoxAnswer::No;
    if (clicked && clicked == ok) return BoxAnswer::Ok;
    if (cancel) return BoxAnswer::Cancel;
    return ok ? BoxAnswer::Ok : BoxAnswer::No;
}

namespace {

// The save dialog asks its own question before an existing file is replaced, in the program's
// language; Qt's question would follow the system's.
class OverwriteAskingDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // When false, accept takes the chosen name without asking.
    bool confirm = true;

    // Returning before QFileDialog::accept keeps the save dialog open, so the user can pick
    // another name.
    void accept() override {
        const QStringList files = selectedFiles();
        if (confirm && !files.isEmpty()) {
            const QFileInfo info(files.first());
            // The question is asked only for an existing file; a folder is not asked about.
            if (info.exists() && !info.isDir()) {
                QMessageBox box(this);
                box.setWindowTitle(QStringLiteral("名前を付けて保存の確認"));
                box.setIcon(QMessageBox::Warning);
                box.setTextFormat(Qt::PlainText);
                box.setText(info.fileName() +
                            QStringLiteral(" は既に存在します。\n上書きしますか?"));
                QPushButton* yes = box.addButton(kYes, QMessageBox::YesRole);
                QPushButton* no = box.addButton(kNo, QMessageBox::NoRole);
                // No is both the default and the escape button, so Enter or Escape keeps the
                // existing file.
                box.setDefaultButton(no);
                box.setEscapeButton(no);
                box.exec();
                if (box.clickedButton() != yes) return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

// Keeps only the path of AskSave's choice and drops the chosen filter index.
std::optional<std::u16string> QtSaveDialog::AskSavePath(const SaveRequest& request) {
    std::optional<SaveChoice> choice = AskSave(request);
    if (!choice) return std::nullopt;
    return std::move(choice->path);
}

namespace {

// The extension of a file type's first pattern ("*.pdf" gives "pdf"); empty for "*.*".
QString PatternSuffix(const std::u16string& patterns) {
    // For "*.csv *.txt", the first pattern is "*.csv" and its part after the last dot is "csv";
    // "*.*" gives "*", which holds a star, so the result is empty.
    const QString first = Q(patterns).section(QLatin1Char(' '), 0, 0);
    const QString suffix = first.section(QLatin1Char('.'), -1);
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

}  // namespace

std::optional<SaveChoice> QtSaveDialog::AskSave(const SaveRequest& request) {
    const QString start = QDir(Q(folder_)).filePath(Q(request.defaultName));
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << Q(f.name) + QStringLiteral(" (") + Q(f.patterns) + QLatin1Char(')');
    // Each filter is "name (patterns)", joined by ";;"; with no FileFilter list, the request's own
    // filter string is used as it is.
    const QString filter = filters.isEmpty() ? Q(request.filter) : filters.join(";;");
    OverwriteAskingDialog dialog(owner_, Q(request.title), start, filter);
    dialog.confirm = request.confirmOverwrite;
    // Qt's own overwrite question is turned off, so only OverwriteAskingDialog asks.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(request.defaultExt));
    // A chosen type with an extension of its own gives a name without one that extension; a
    // type with a name of its own replaces the proposed name, not one the user typed.
    QString proposed = Q(request.defaultName);
    // For example, with "list" proposed, picking a type with defaultName "names" and pattern
    // "*.pdf" sets the suffix to "pdf". An edit still holding "list" or "list.something" is
    // replaced by "names", while a name the user typed stays. Either way, "names" becomes the
    // proposed name for the next switch.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        const int i = static_cast<int>(filters.indexOf(chosen));
        if (i < 0) return dialog.setDefaultSuffix(Q(request.defaultExt));
        const FileFilter& type = request.filters[static_cast<std::size_t>(i)];
        const QString suffix = PatternSuffix(type.patterns);
        dialog.setDefaultSuffix(suffix.isEmpty() ? Q(request.defaultExt) : suffix);
        const QString name = Q(type.defaultName.empty() ? request.defaultName : type.defaultName);
        const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the edit, the typed name counts as the proposed one, so the type's name is
        // selected.
        const QString typed = edit ? edit->text() : proposed;
        if (typed == proposed || typed.startsWith(proposed + QLatin1Char('.')))
            dialog.selectFile(name);
        proposed = name;
    });
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    SaveChoice choice;
    choice.path = dialog.selectedFiles().first().toStdU16String();
    // indexOf gives -1 for a filter not in the list, as with the request's single filter string,
    // and max turns that into 0.
    choice.filter = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return choice;
}

DateTime QtClock::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Local time, to the second.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::u16string QtSystemInfo::ExecutablePath() {
    // Falls back to Qt's path of the application when ExecutableFile gives an empty path.
    const std::filesystem::path self = ExecutableFile();
    return self.empty() ? QCoreApplication::applicationFilePath().toStdU16String()
                        : PathText(self);
}

// Keeps at most the first 15 UTF-16 units of the system's name.
std::u16string QtSystemInfo::ComputerName() { return ComputerNameOfSystem().substr(0, 15); }

bool QtClipboard::HasText() {
    QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* data = c ? c->mimeData() : nullptr;
    return data && data->hasText();
}

bool QtClipboard::Empty() {
    // Answers true whether or not Qt has a clipboard.
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
    return true;
}

// Returns 0 once the text is set and 1 when Qt has no clipboard; the bytes are read as code page
// 932.
int QtClipboard::SetText(std::string_view bytes) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return 1;
    c->setText(Q(FromCp932(bytes)));
    return 0;
}

std::optional<std::string> QtClipboard::GetText() {
    if (!HasText()) return std::nullopt;
    // HasText has already checked that the clipboard exists and holds text.
    return ToCp932(QGuiApplication::clipboard()->text().toStdU16String());
}

OpenResult QtShell::Open(std::u16string_view target) {
    // The links were looked at before; this guard also keeps an executable file that was put in
    // place since, or reached by a path the program builds, from being run.
    if (ProgramOfTarget(target)) return OpenResult::Refused;
    // Web, mail and file addresses are percent-encoded into a URL; any other target must be an
    // existing path and becomes a file URL of its absolute path.
    const QString text = Q(target);
    if (text.isEmpty()) return OpenResult::Failed;
    QUrl url;
    // Any text starting with "http" goes this way, "https" included.
    if (text.startsWith(QStringLiteral("http")) || text.startsWith(QStringLiteral("mailto:")) ||
        text.startsWith(QStringLiteral("file:"))) {
        // The program's texts hold spaces, Japanese text and "<", ">" as typed; the desktop
        // takes them percent-encoded.
        url = QUrl::fromEncoded(QByteArray::fromStdString(EncodeForDesktop(target)));
    } else {
        if (!QFileInfo::exists(text)) return OpenResult::Failed;
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    }
    // A target that does not parse, or has no scheme, fails before anything is opened.
    if (!url.isValid() || url.scheme().isEmpty()) return OpenResult::Failed;
    // A file: address meets the same checks as a plain path: refused if executable, failed if
    // gone, NoProgram if the desktop has no program for it.
    if (url.isLocalFile()) {
        const QString file = url.toLocalFile();
        if (IsExecutableFile(PathFromText(file.toStdU16String()))) return OpenResult::Refused;
        if (!QFileInfo::exists(file)) return OpenResult::Failed;
        if (!HasDefaultProgram(file)) return OpenResult::NoProgram;
    }
    return OpenWithDesktop(url);
}

// Blocks the calling thread, so no events are handled during the wait.
void QtPause::Wait(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報 zorvel"));
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("zorvel, Version 2.29"), this);
    auto* second = new QLabel(QStringLiteral("支援者・参加者名簿の管理"), this);
    auto* text = new QVBoxLayout;
    text->addWidget(version);
    text->addWidget(second);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Fixed at its size hint, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void QtAboutBox::Show() {
    CAboutDlg dialog(owner_);
    dialog.exec();
}

// The primary screen comes first, then the others in Qt's order; with no primary screen, every
// screen is listed. Each area pairs the whole screen with the part the desktop leaves free for
// windows.
std::vector<ScreenArea> QtScreens::Areas() {
    auto rect = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
    std::vector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.push_back({rect(primary->geometry()), rect(primary->availableGeometry())});
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary) areas.push_back({rect(s->geometry()), rect(s->availableGeometry())});
    return areas;
}

}  // namespace zl
