// The real main window on the generated roster, offscreen: start-up until the window answers,
// and Add, Update and Delete from the click until the file is saved and the window answers
// again, each beside SaveRoster of the same roster; the window's memory after start-up. Each
// size runs in a process of its own (its memory is the window's), at 100,000 entries and at the
// size asked for, with the growth between them.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Bench.h"
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "platform/CodePage932.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/Paths.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/RealServices.h"

namespace bench {
namespace {

using namespace zl;
namespace fs = std::filesystem;

// Each round adds one entry, updates it and deletes it, so the roster ends each round at the count
// it began with; every figure is the best of the seven rounds.
constexpr int kRounds = 7;
// The smaller size, run beside the size asked for when that is larger, so that the growth between
// the two can be printed.
constexpr int kSmall = 100000;

// Every question answered with OK; any other box is counted, since none is expected.
class OkBoxes : public MessageBoxes {
public:
    // Boxes with only an OK button are messages, so each is counted; yes/no questions get Yes, and
    // every other kind, OK/Cancel confirmations included, gets OK, so Add, Update and Delete
    // proceed without a person.
    BoxAnswer Show(std::u16string_view text, BoxIcon, BoxButtons buttons) override {
        if (buttons == BoxButtons::Ok) {
            std::fprintf(stderr, "box: %s\n", ToUtf8(text).c_str());
            ++unexpected;
        }
        return buttons == BoxButtons::YesNoCancel || buttons == BoxButtons::YesNo ? BoxAnswer::Yes
                                                                                  : BoxAnswer::Ok;
    }
    // Printed by the child as "boxes"; RealWindow counts a size as right only when it is 0.
    int unexpected = 0;
};

// The executable path is the bench folder plus "zorvel", so Paths::FromExecutable resolves to the
// folder in which RunWindow wrote data/Data.csv.
class FolderSystem : public SystemInfo {
public:
    explicit FolderSystem(std::u16string executable) : executable_(std::move(executable)) {}
    std::u16string ExecutablePath() override { return executable_; }
    std::u16string ComputerName() override { return u"BENCH"; }

private:
    std::u16string executable_;
};

// Runs the event loop until everything posted so far, the layout and painting included, is
// done: the window answers.
void UntilAnswering() {
    QEventLoop loop;
    // The zero-delay timer quits the loop only when the loop reaches it, after the events queued
    // before it.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void Click(QtMainWindow& window, int id) {
    // A widget that is not a button is not clicked, yet the loop still runs, so the time is then
    // only the loop's.
    if (auto* b = qobject_cast<QAbstractButton*>(window.Widget(id))) b->click();
    UntilAnswering();
}

// The child: "--child window FOLDER". Prints "name value" lines.
int WindowChild(int argc, char** argv) {
    // argv[1] is the folder; the nonzero exit reaches the parent through pclose and marks the size
    // wrong.
    if (argc < 2) return 2;
    const fs::path folder = argv[1];
    // The last argument 0 keeps a platform already set in the environment; this must come before
    // the QApplication is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Taken before QApplication, so start-up covers Qt's set-up, the window, the roster load,
    // showing and the first answering.
    const auto t0 = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QApplication::setFont(DialogFont());
    QtMainWindow window;
    OkBoxes boxes;
    FolderSystem system(FromUtf8((folder / "zorvel").string()));
    RealServices services(window, &boxes, &system);

    CzorvelDlg dlg(services.platform(), services.about());
    window.Attach(&dlg, &dlg.roster());
    window.Start();
    // Start ended the dialog: the exit status 1 marks the size wrong.
    if (dlg.ended) return 1;
    window.show();
    UntilAnswering();
    const double startup =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // One "name value" pair per line, the form RunWindow's fscanf reads; rss and peak are
    // kilobytes.
    std::printf("startup %.1f\nrss %ld\npeak %ld\nentries %d\n", startup, StatusKb("VmRSS:"),
                StatusKb("VmHWM:"), dlg.roster().Count());

    const Paths paths = Paths::FromExecutable(system.ExecutablePath());
    double add = 1e300, update = 1e300, remove = 1e300, save = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        window.SetText(id::kKana, u"べんち　たろう");
        window.SetText(id::kName, u"弁地　太郎");
        add = std::min(add, Millis([&] { Click(window, id::kAdd); }));

        // Add appends, so the new entry is the last one.
        const int last = dlg.roster().Count() - 1;
        window.SetListSelection(id::kMainList, last);
        // The selection event goes to the dialog directly, so the form is filled from the selected
        // entry before Update or Delete.
        dlg.OnEvent(id::kMainList, UiEvent::SelectionChanged);
        UntilAnswering();
        // The remark differs each round, so every Update changes the line.
        window.SetText(id::kRemark1, u"更新" + ToU16(round));
        update = std::min(update, Millis([&] { Click(window, id::kUpdate); }));

        window.SetListSelection(id::kMainList, last);
        dlg.OnEvent(id::kMainList, UiEvent::SelectionChanged);
        UntilAnswering();
        remove = std::min(remove, Millis([&] { Click(window, id::kDelete); }));

        // SaveRoster alone, on the roster as it stands after the delete: the floor each click is
        // set against.
        RosterStore store(paths);
        save = std::min(save, Millis([&] { store.Save(dlg.roster()); }));
    }
    // "final" must equal the starting count: each added entry was deleted again.
    std::printf("add %.1f\nupdate %.1f\ndelete %.1f\nsave %.1f\nboxes %d\nfinal %d\npeakEnd %ld\n",
                add, update, remove, save, boxes.unexpected, dlg.roster().Count(),
                StatusKb("VmHWM:"));
    std::fflush(stdout);
    return 0;
}

const RegisterChild child("window", WindowChild);

// One size: the program folder with the roster's data file, the child run on it.
std::map<std::string, double> RunWindow(const std::vector<std::u16string>& lines,
                                        double& decodeFloor) {
    // The process id and the size in the name keep the two sizes' folders apart.
    const fs::path base =
        fs::temp_directory_path() /
        ("zorvel_window_" + std::to_string(::getpid()) + "_" + std::to_string(lines.size()));
    fs::create_directories(base / "data" / "backup");
    {
        const std::string bytes = EncodeDataFile(lines);
        // The file the child's window loads at start-up.
        std::ofstream(base / "data" / "Data.csv", std::ios::binary) << bytes;
        decodeFloor = 1e300;
        std::size_t decoded = 0;
        // The best of seven decodes, printed beside start-up; each decode's length is summed into
        // decoded.
        for (int i = 0; i < kRounds; ++i)
            decodeFloor =
                std::min(decodeFloor, Millis([&] { decoded += FromCp932(bytes).size(); }));
    }
    std::map<std::string, double> figures;
    // The same executable, through /proc/self/exe, in child mode; its stderr, with the boxes'
    // text, is discarded.
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " --child window '" +
                                base.string() + "' 2>/dev/null";
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char name[64];
        double value = 0;
        while (std::fscanf(out, "%63s %lf", name, &value) == 2) figures[name] = value;
        // The wait status, 0 only when the child exited with 0; if popen fails the map stays
        // empty.
        figures["status"] = ::pclose(out);
    }
    fs::remove_all(base);
    return figures;
}

bool RealWindow(const std::vector<std::u16string>& lines) {
    struct Size {
        std::size_t count;
        std::map<std::string, double> f;
        double decode = 0;
    };
    std::vector<Size> sizes;
    // For example, 1,000,000 lines give runs at 100,000 and 1,000,000; 50,000 lines give one run.
    if (lines.size() > kSmall) sizes.push_back({kSmall, {}, 0});
    sizes.push_back({lines.size(), {}, 0});
    bool ok = true;
    for (Size& s : sizes) {
        const std::vector<std::u16string> part(
            lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(s.count));
        s.f = RunWindow(part, s.decode);
        auto& f = s.f;
        // Right means exit status 0, every entry loaded, the count back to it after the rounds,
        // and no message box.
        const bool right = f["status"] == 0 && f["entries"] == static_cast<double>(s.count) &&
                           f["final"] == static_cast<double>(s.count) && f["boxes"] == 0;
        ok = ok && right;
        const double n = static_cast<double>(s.count);
        std::printf("%zu entries%s\n", s.count,
                    right ? "" : ": WRONG (a box, a lost entry or a crash)");
        std::printf(
            "  start-up to answering %8.1f ms   (target <= 2000 ms at 1,000,000; decode "
            "floor %.1f ms)\n",
            f["startup"], s.decode);
        // Kilobytes times 1024 over the entries: 300,000 kB at 1,000,000 entries is about 307
        // bytes per entry.
        std::printf(
            "  memory after start-up %6.0f bytes per entry (target <= 500), peak %6.0f "
            "(target <= 750); peak after the saves %6.0f\n",
            f["rss"] * 1024 / n, f["peak"] * 1024 / n, f["peakEnd"] * 1024 / n);
        // Each click to saved, set against SaveRoster of the same roster in the same child.
        for (const char* op : {"add", "update", "delete"})
            std::printf(
                "  %-6s click to saved %8.1f ms   SaveRoster %8.1f ms   ratio %.2f "
                "(target <= 1.10)\n",
                op, f[op], f["save"], f[op] / f["save"]);
    }
    // Only with two sizes; for example 100,000 to 1,000,000 with start-up 150 ms then 1,500 ms
    // prints 10.0x.
    if (sizes.size() == 2) {
        auto& a = sizes[0].f;
        auto& b = sizes[1].f;
        std::printf("growth %zu -> %zu: start-up %.1fx, add %.1fx, SaveRoster %.1fx\n",
                    sizes[0].count, sizes[1].count, b["startup"] / a["startup"],
                    b["add"] / a["add"], b["save"] / a["save"]);
    }
    return ok;
}

const Register reg("window", RealWindow);

}  // namespace
}  // namespace bench
