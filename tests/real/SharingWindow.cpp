// One real window of Zorvel List, with the real data file lock, file watch and pause, driven
// as a user would: in each of its turns it types a kana reading and clicks 追加. Two of these
// processes, in two program folders whose data files link to one file, take turns through two
// pipes. Any message box is a failure (it is answered OK and reported).
// With MODE "same", both windows edit the roster's first entry instead, COUNT rounds of four
// turns: the first window loads it and types a remark, the second does the same, the first
// clicks 更新, then the second. The first save must stay: the second window must write nothing
// over it and say so in exactly one box per round.
// With TURN_IN and TURN_OUT "-", it works alone: adds COUNT entries, updates the first entry and
// closes the window (which writes the backup), all without a box.
// Usage: zorvel-sharing-window FOLDER NAME COUNT TURN_IN TURN_OUT FIRST [MODE]
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/RealServices.h"

namespace {

class ReportingBoxes : public zl::MessageBoxes {
public:
    zl::BoxAnswer Show(std::u16string_view text, zl::BoxIcon, zl::BoxButtons) override {
        texts.emplace_back(text);
        if (!quiet) std::printf("unexpected box: %s\n", zl::ToUtf8(text).c_str());
        ++shown;
        return zl::BoxAnswer::Ok;
    }
    int shown = 0;
    bool quiet = false;  // boxes are expected and checked by the caller
    std::vector<std::u16string> texts;
};

class FolderSystem : public zl::SystemInfo {
public:
    FolderSystem(std::u16string exe, std::u16string name) : exe_(exe), name_(name) {}
    std::u16string ExecutablePath() override { return exe_; }
    std::u16string ComputerName() override { return name_; }

private:
    std::u16string exe_, name_;
};

// Waits for the other window's turn to end, letting this window's events run meanwhile (its
// file watch among them).
bool WaitTurn(int fd) {
    char c;
    while (true) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1) return true;
        if (n == 0) return false;
        QApplication::processEvents();
        QTest::qWait(2);
    }
}

// The roster's first entry as the data file now holds it.
std::string FirstEntry(const std::string& folder) {
    const std::optional<std::string> bytes = zl::ReadWholeFile(folder + "/data/Data.csv");
    if (!bytes) return {};
    const std::string text = zl::ToUtf8(zl::FromCp932(*bytes));
    const std::size_t start = text.find('\n');
    if (start == std::string::npos) return {};
    return text.substr(start + 1, text.find('\r', start + 1) - start - 1);
}

// Loads the roster's first entry into the form, as a click on its line does, and types `text`
// as its first remark.
void LoadFirstEntryAndType(zl::QtMainWindow& window, QAbstractItemView* list, QLineEdit* remark,
                           QWidget* clear, const std::string& text) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) std::printf("the window is not active\n");
    QTest::mouseClick(clear, Qt::LeftButton);
    // The line is wider than the list: clicked near its left end.
    const QModelIndex first = list->model()->index(0, 0);
    list->scrollTo(first);
    const QRect row = list->visualRect(first);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        QPoint(std::min(row.left() + 20, list->viewport()->width() - 1), row.center().y()));
    remark->setFocus();
    remark->selectAll();
    QTest::keyClicks(remark, QString::fromStdString(text));
    QApplication::processEvents();
}

// `savesFirst`: this window takes the first turn of each round (the other one was started with
// FIRST).
int EditSameEntry(zl::QtMainWindow& window, zl::CzorvelDlg& dlg, ReportingBoxes& boxes,
                  const std::string& name, int rounds, bool savesFirst, int turnIn, int turnOut) {
    auto* list = qobject_cast<QAbstractItemView*>(window.Widget(zl::id::kMainList));
    auto* remark = qobject_cast<QLineEdit*>(window.Widget(zl::id::kRemark1));
    QWidget* clear = window.Widget(zl::id::kClearAll);
    QWidget* update = window.Widget(zl::id::kUpdate);
    if (!list || !remark || !clear || !update) return 2;
    const char token = 't';
    const std::string folder = zl::ToUtf8(dlg.paths.base.u16string());
    boxes.quiet = true;
    int failures = 0;
    for (int round = 1; round <= rounds; ++round) {
        const std::string mine = "remark-" + name + "-" + std::to_string(round);
        // Turn 1 (first window) or 2: load the first entry and type a remark.
        if (!WaitTurn(turnIn)) return 1;
        LoadFirstEntryAndType(window, list, remark, clear, mine);
        if (::write(turnOut, &token, 1) != 1) return 1;
        // Turn 3 or 4: 更新.
        if (!WaitTurn(turnIn)) return 1;
        const std::size_t before = boxes.texts.size();
        QTest::mouseClick(update, Qt::LeftButton);
        QApplication::processEvents();
        const std::string entry = FirstEntry(folder);
        const bool holdsMine = entry.find("," + mine + ",") != std::string::npos;
        if (savesFirst) {
            if (!holdsMine || boxes.texts.size() != before) {
                std::printf("%s round %d: the first save is not in the file: %s\n", name.c_str(),
                            round, entry.c_str());
                ++failures;
            }
        } else {
            const bool told = boxes.texts.size() == before + 1 &&
                              boxes.texts.back().find(
                                  u"別のウィンドウで変更されていたため、更新しませんでした") !=
                                  std::u16string::npos;
            if (holdsMine || !told || remark->text() != QString::fromStdString(mine)) {
                std::printf("%s round %d: the second save %s, %zu boxes: %s\n", name.c_str(), round,
                            holdsMine ? "overwrote the first" : "was held back",
                            boxes.texts.size() - before, entry.c_str());
                ++failures;
            }
        }
        if (::write(turnOut, &token, 1) != 1) return 1;
    }
    std::printf("%s: %d rounds, saving %s, %d failures\n", name.c_str(), rounds,
                savesFirst ? "first" : "second", failures);
    if (savesFirst) WaitTurn(turnIn);  // the last token of the other window
    return failures == 0 ? 0 : 1;
}

// Alone: adds `count` entries, updates the first entry and closes the window, which writes the
// backup. Any box is a failure.
int AddUpdateAndClose(zl::QtMainWindow& window, zl::CzorvelDlg& dlg, ReportingBoxes& boxes,
                      const std::string& name, int count) {
    auto* kana = qobject_cast<QLineEdit*>(window.Widget(zl::id::kKana));
    auto* list = qobject_cast<QAbstractItemView*>(window.Widget(zl::id::kMainList));
    auto* remark = qobject_cast<QLineEdit*>(window.Widget(zl::id::kRemark1));
    QWidget* add = window.Widget(zl::id::kAdd);
    QWidget* clear = window.Widget(zl::id::kClearAll);
    QWidget* update = window.Widget(zl::id::kUpdate);
    if (!kana || !list || !remark || !add || !clear || !update) return 2;
    for (int i = 1; i <= count; ++i) {
        kana->setFocus();
        QTest::keyClicks(kana, QString::fromStdString(name + "-" + std::to_string(i)));
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
    }
    const std::string text = "remark-" + name;
    LoadFirstEntryAndType(window, list, remark, clear, text);
    QTest::mouseClick(update, Qt::LeftButton);
    QApplication::processEvents();
    const std::string entry = FirstEntry(zl::ToUtf8(dlg.paths.base.u16string()));
    const bool updated = entry.find("," + text + ",") != std::string::npos;
    const bool closed = dlg.OnCloseRequest();
    std::printf("%s: %d entries added, %d in its list, first entry %s, %s, %d boxes\n",
                name.c_str(), count, dlg.roster().Count(), updated ? "updated" : "NOT updated",
                closed ? "closed" : "NOT closed", boxes.shown);
    return updated && closed && boxes.shown == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return 2;
    QApplication app(argc, argv);
    const std::string folder = argv[1];
    const std::string name = argv[2];
    const int count = std::atoi(argv[3]);
    // The reading end opens without waiting, so that the two windows cannot wait for each
    // other; the writing end waits for the other window's reading end.
    // "-" for both: alone, without turns.
    const bool solo = std::string(argv[4]) == "-";
    const int turnIn = solo ? -1 : ::open(argv[4], O_RDONLY | O_NONBLOCK);
    const int turnOut = solo ? -1 : ::open(argv[5], O_WRONLY);
    const bool first = std::string(argv[6]) == "first";
    if (!solo && (turnIn < 0 || turnOut < 0)) return 2;

    zl::QtMainWindow window;
    ReportingBoxes boxes;
    FolderSystem system(zl::FromUtf8(folder + "/zorvel"), zl::FromUtf8(name));
    zl::RealServices services(window, &boxes, &system);
    zl::CzorvelDlg dlg(services.platform(), nullptr);
    window.Attach(&dlg, &dlg.roster());
    window.Start();
    if (dlg.ended) return 3;
    window.show();
    QApplication::processEvents();

    auto* kana = qobject_cast<QLineEdit*>(window.Widget(zl::id::kKana));
    QWidget* add = window.Widget(zl::id::kAdd);
    if (!kana || !add) return 2;
    const char token = 't';
    if (solo) return AddUpdateAndClose(window, dlg, boxes, name, count);
    if (first && ::write(turnOut, &token, 1) != 1) return 2;  // the other window starts
    if (argc > 7 && std::string(argv[7]) == "same")
        return EditSameEntry(window, dlg, boxes, name, count, !first, turnIn, turnOut);
    for (int i = 1; i <= count; ++i) {
        if (!WaitTurn(turnIn)) {
            std::printf("%s: the other window ended early\n", name.c_str());
            return 1;
        }
        kana->setFocus();
        QTest::keyClicks(kana, QString::fromStdString(name + "-" + std::to_string(i)));
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
        if (::write(turnOut, &token, 1) != 1) return 1;
    }
    std::printf("%s: %d entries added, %d in its list, %d boxes\n", name.c_str(), count,
                dlg.roster().Count(), boxes.shown);
    if (!first) WaitTurn(turnIn);  // the last token of the other window
    return boxes.shown == 0 ? 0 : 1;
}
