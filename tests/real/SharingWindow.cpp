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
// With MODE "turns" (three windows in a ring of pipes), each turn t adds "NAME-t", writes
// "u-NAME-t" as its first remark (更新) and, on even turns, deletes "NAME-(t-1)" (削除).
// With MODE "together" (and "-" for both pipes), windows started at once add COUNT entries each
// at the same time, each add after a short random wait (up to 50 ms, and PACE ms more); boxes
// that tell of a file kept aside or of a lock taken over are expected there.
// Usage: zorvel-sharing-window FOLDER NAME COUNT TURN_IN TURN_OUT FIRST [MODE [PACE]]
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
#include "roster/RosterLine.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/RealServices.h"

namespace {

class ReportingBoxes : public zl::MessageBoxes {
public:
    zl::BoxAnswer Show(std::u16string_view text, zl::BoxIcon, zl::BoxButtons) override {
        texts.emplace_back(text);
        const bool told = (toldOk && (text.find(u"引き継ぎました") != text.npos ||
                                      text.find(u"残し") != text.npos)) ||
                          (deleteOk && text == u"削除しますか？");
        if (told) {
            std::printf("told: %s\n", zl::ToUtf8(text).c_str());
            return zl::BoxAnswer::Ok;
        }
        if (!quiet) std::printf("unexpected box: %s\n", zl::ToUtf8(text).c_str());
        ++shown;
        return zl::BoxAnswer::Ok;
    }
    int shown = 0;
    bool quiet = false;     // boxes are expected and checked by the caller
    bool toldOk = false;    // a file kept aside or a lock taken over may be told
    bool deleteOk = false;  // the question before a delete is expected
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

// Loads the entry whose reading is `kana` into the form, as a click on its line does; false
// when the list has none.
bool LoadEntry(zl::QtMainWindow& window, zl::CzorvelDlg& dlg, const std::string& kana) {
    auto* list = qobject_cast<QAbstractItemView*>(window.Widget(zl::id::kMainList));
    const std::u16string want = zl::FromUtf8(kana);
    int at = -1;
    for (int i = 0; i < dlg.roster().Count() && at < 0; ++i)
        if (zl::GetField(zl::RosterField::Kana, dlg.roster().Line(i)).text == want) at = i;
    if (at < 0) return false;
    QTest::mouseClick(window.Widget(zl::id::kClearAll), Qt::LeftButton);
    const QModelIndex index = list->model()->index(at, 0);
    list->scrollTo(index);
    const QRect row = list->visualRect(index);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        QPoint(std::min(row.left() + 20, list->viewport()->width() - 1), row.center().y()));
    QApplication::processEvents();
    return true;
}

// Three windows in turns: each turn adds, updates and (every second turn) deletes.
int AddUpdateDeleteInTurns(zl::QtMainWindow& window, zl::CzorvelDlg& dlg, ReportingBoxes& boxes,
                           const std::string& name, int count, bool first, int turnIn,
                           int turnOut) {
    auto* kana = qobject_cast<QLineEdit*>(window.Widget(zl::id::kKana));
    auto* remark = qobject_cast<QLineEdit*>(window.Widget(zl::id::kRemark1));
    boxes.deleteOk = true;
    const char token = 't';
    int missing = 0;
    for (int t = 1; t <= count; ++t) {
        // The first window of the ring takes the first turn without waiting.
        if (!(first && t == 1) && !WaitTurn(turnIn)) return 1;
        const std::string mine = name + "-" + std::to_string(t);
        QTest::mouseClick(window.Widget(zl::id::kClearAll), Qt::LeftButton);
        kana->setFocus();
        QTest::keyClicks(kana, QString::fromStdString(mine));
        QTest::mouseClick(window.Widget(zl::id::kAdd), Qt::LeftButton);
        QApplication::processEvents();
        if (LoadEntry(window, dlg, mine)) {
            remark->setFocus();
            remark->selectAll();
            QTest::keyClicks(remark, QString::fromStdString("u-" + mine));
            QTest::mouseClick(window.Widget(zl::id::kUpdate), Qt::LeftButton);
            QApplication::processEvents();
        } else {
            ++missing;
        }
        if (t % 2 == 0) {
            if (LoadEntry(window, dlg, name + "-" + std::to_string(t - 1)))
                QTest::mouseClick(window.Widget(zl::id::kDelete), Qt::LeftButton);
            else
                ++missing;
            QApplication::processEvents();
        }
        if (::write(turnOut, &token, 1) != 1) return 1;
    }
    std::printf("%s: %d turns, %d entries not found, %d boxes\n", name.c_str(), count, missing,
                boxes.shown);
    return boxes.shown == 0 && missing == 0 ? 0 : 1;
}

// Adds `count` entries, each after a short random wait, while other windows do the same; then
// lets the watch take in their last adds.
int AddTogether(zl::QtMainWindow& window, zl::CzorvelDlg& dlg, ReportingBoxes& boxes,
                const std::string& name, int count, int pace) {
    auto* kana = qobject_cast<QLineEdit*>(window.Widget(zl::id::kKana));
    QWidget* add = window.Widget(zl::id::kAdd);
    std::srand(static_cast<unsigned>(::getpid()));
    for (int i = 1; i <= count; ++i) {
        QTest::qWait(pace + std::rand() % 50);
        kana->setFocus();
        QTest::keyClicks(kana, QString::fromStdString(name + "-" + std::to_string(i)));
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
    }
    QTest::qWait(3000);
    std::printf("%s: %d entries added, %d in its list, %d boxes\n", name.c_str(), count,
                dlg.roster().Count(), boxes.shown);
    return boxes.shown == 0 ? 0 : 1;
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

    const std::string mode = argc > 7 ? argv[7] : "";
    zl::QtMainWindow window;
    ReportingBoxes boxes;
    boxes.toldOk = mode == "together";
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
    if (mode == "turns") {
        const int r =
            AddUpdateDeleteInTurns(window, dlg, boxes, name, count, first, turnIn, turnOut);
        if (first) WaitTurn(turnIn);  // the ring's last token
        return r;
    }
    if (mode == "together")
        return AddTogether(window, dlg, boxes, name, count, argc > 8 ? std::atoi(argv[8]) : 0);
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
