// One real window of Zorvel List, with the real data file lock, file watch and pause, driven
// as a user would: in each of its turns it types a kana reading and clicks 追加. Two of these
// processes, in two program folders whose data files link to one file, take turns through two
// pipes; with "-" for both pipes, the windows add at the same time instead, each after a short
// random wait (up to 50 ms, or PACE ms more). Any message box is a failure (it is answered OK
// and reported), but for one that tells of a file kept aside or a lock taken over.
// Usage: zorvel-sharing-window FOLDER NAME COUNT TURN_IN TURN_OUT FIRST [PACE]
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/TextUtil.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/RealServices.h"

namespace {

class ReportingBoxes : public zl::MessageBoxes {
public:
    zl::BoxAnswer Show(std::u16string_view text, zl::BoxIcon, zl::BoxButtons) override {
        // A lock left by a killed window taken over, and a file kept aside, are told and
        // expected.
        const bool told =
            text.find(u"引き継ぎました") != text.npos || text.find(u"残し") != text.npos;
        std::printf("%s: %s\n", told ? "told" : "unexpected box", zl::ToUtf8(text).c_str());
        if (!told) ++shown;
        return zl::BoxAnswer::Ok;
    }
    int shown = 0;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return 2;
    QApplication app(argc, argv);
    const std::string folder = argv[1];
    const std::string name = argv[2];
    const int count = std::atoi(argv[3]);
    // The reading end opens without waiting, so that the two windows cannot wait for each
    // other; the writing end waits for the other window's reading end.
    const bool together = std::string(argv[4]) == "-";
    const int turnIn = together ? -1 : ::open(argv[4], O_RDONLY | O_NONBLOCK);
    const int turnOut = together ? -1 : ::open(argv[5], O_WRONLY);
    const bool first = std::string(argv[6]) == "first";
    const int pace = argc > 7 ? std::atoi(argv[7]) : 0;
    if (!together && (turnIn < 0 || turnOut < 0)) return 2;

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
    if (together) {
        std::srand(static_cast<unsigned>(::getpid()));
        for (int i = 1; i <= count; ++i) {
            QTest::qWait(pace + std::rand() % 50);
            kana->setFocus();
            QTest::keyClicks(kana, QString::fromStdString(name + "-" + std::to_string(i)));
            QTest::mouseClick(add, Qt::LeftButton);
            QApplication::processEvents();
        }
        // The other window's last adds come in through the watch.
        QTest::qWait(3000);
        std::printf("%s: %d entries added, %d in its list, %d boxes\n", name.c_str(), count,
                    dlg.roster().Count(), boxes.shown);
        return boxes.shown == 0 ? 0 : 1;
    }
    if (first && ::write(turnOut, &token, 1) != 1) return 2;  // the other window starts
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
