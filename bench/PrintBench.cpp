// The address printing of the whole roster, all months, beside its floor: the same text runs,
// laid out beforehand, painted by the same printer into the same PDF writer. Wall time and the
// thread's processor time, each the best of three turns taken alternately with the floor's, and
// the peak memory of the process while the document was written (the kernel's high-water mark,
// reset before each run). Limits: 1.3 times the floor, 500 MB.
#include <time.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bench.h"
#include "export/AddressPrint.h"
#include "export/CsvLines.h"
#include "platform/TextUtil.h"
#include "ui/QtPdfPrinter.h"

namespace bench {
namespace {

using namespace zl;
namespace fs = std::filesystem;

// Starts the peak resident memory afresh; its value in MB.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMb() { return static_cast<double>(StatusKb("VmHWM:")) / 1024; }

// Keeps the pages as the layout hands them over.
class Capture : public PdfPrinter {
public:
    bool Begin(std::u16string_view, double w, double h) override {
        width = w, height = h;
        pages.clear();
        return true;
    }
    void AddPage(const std::vector<TextRun>& runs) override { pages.push_back(runs); }
    bool Finish() override { return true; }
    double width = 0, height = 0;
    std::vector<std::vector<TextRun>> pages;
};

bool Print(const std::vector<std::u16string>& roster) {
    // Fonts need the application object; no window is shown.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "zorvel_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const fs::path base =
        fs::temp_directory_path() / ("zorvel_print_bench_" + std::to_string(::getpid()));
    fs::create_directories(base);
    std::vector<char> exported(roster.size());
    int labels = 0;
    for (std::size_t i = 0; i < roster.size(); ++i)
        labels += (exported[i] = LabelExported(roster[i], std::nullopt)) ? 1 : 0;
    bool ok = true;
    for (const AddressPrintKind kind : {AddressPrintKind::Labels, AddressPrintKind::Postcards}) {
        const char* what = kind == AddressPrintKind::Labels ? "labels   " : "postcards";
        AddressPrintJob job;
        job.kind = kind;
        job.sender = {u"山田太郎後援会", u"100-0005", u"東京都千代田区丸の内1-1-1"};
        const std::u16string path = FromUtf8((base / "print.pdf").string());
        const std::u16string floorPath = FromUtf8((base / "floor.pdf").string());

        QtPdfPrinter printer;
        ResetPeakMemory();
        double printMs = 1e300, printCpu = 1e300;
        auto runPrint = [&] {
            const double c0 = CpuMillis();
            printMs =
                std::min(printMs, Millis([&] {
                             ok = WriteAddressPdf(printer, path, job, roster, exported, {}) && ok;
                         }));
            printCpu = std::min(printCpu, CpuMillis() - c0);
        };
        runPrint();
        const double peak = PeakMemoryMb();
        const double bytes = static_cast<double>(fs::file_size(base / "print.pdf"));

        Capture capture;
        WriteAddressPdf(capture, path, job, roster, exported, {});
        double floorMs = 1e300, floorCpu = 1e300;
        auto runFloor = [&] {
            const double c0 = CpuMillis();
            floorMs = std::min(floorMs, Millis([&] {
                                   bool written =
                                       printer.Begin(floorPath, capture.width, capture.height);
                                   for (const auto& page : capture.pages) printer.AddPage(page);
                                   ok = written && printer.Finish() && ok;
                               }));
            floorCpu = std::min(floorCpu, CpuMillis() - c0);
        };
        runFloor();
        for (int turn = 1; turn < 3; ++turn) {
            runPrint();
            runFloor();
        }
        const int expectedPages =
            kind == AddressPrintKind::Labels ? LabelPageCount(job.labels.sheet, 0, labels) : labels;
        ok = ok && static_cast<int>(capture.pages.size()) == expectedPages;
        std::printf(
            "%s %8.1f ms, floor %8.1f ms: %.2f (limit 1.3) | cpu %8.1f ms, floor %8.1f ms: "
            "%.2f | peak memory %.0f MB (limit 500) | %d entries, %zu pages, %.1f MB\n",
            what, printMs, floorMs, printMs / floorMs, printCpu, floorCpu, printCpu / floorCpu,
            peak, labels, capture.pages.size(), bytes / 1e6);
    }
    fs::remove_all(base);
    return ok;
}

const Register reg("print", Print);

}  // namespace
}  // namespace bench
