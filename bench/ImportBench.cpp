// The import of a roster file from the button to the saved data file, beside its floor: a
// spreadsheet's CSV of the roster's entries against one load plus one save of the same roster,
// and a workbook of the same rows against the CSV.
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Bench.h"
#include "app/CzorvelDlg.h"
#include "import/ImportFile.h"
#include "import/ImportPlan.h"
#include "import/ImportText.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/Paths.h"
#include "roster/RosterLine.h"
#include "tests/unit/MemoryControls.h"
#include "ui/ZlibInflater.h"

namespace bench {
namespace {

using namespace zl;
namespace fs = std::filesystem;

constexpr int kRounds = 5;

constexpr RosterField kColumns[] = {
    RosterField::Name,  RosterField::Kana,      RosterField::PostalCode, RosterField::Address,
    RosterField::Phone, RosterField::MailOrUrl, RosterField::BirthText,  RosterField::Remark1};

std::string SpreadsheetCsv(const std::vector<std::u16string>& lines) {
    std::u16string text;
    AppendCsvRow(text, {u"氏名", u"ふりがな", u"郵便番号", u"住所", u"電話番号", u"メール",
                        u"生年月日", u"備考"});
    std::vector<std::u16string> row;
    for (const std::u16string& line : lines) {
        row.clear();
        for (RosterField f : kColumns) row.push_back(DecodeFieldText(GetField(f, line).text));
        AppendCsvRow(text, row);
    }
    return ToCp932(text);
}

// The same rows in a workbook, the postal codes as numbers shown with their zeros.
bool SpreadsheetXlsx(const std::vector<std::u16string>& lines, const fs::path& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* postal = workbook_add_format(book);
    format_set_num_format(postal, "000\\-0000");
    const char* header[] = {"氏名",     "ふりがな", "郵便番号", "住所",
                            "電話番号", "メール",   "生年月日", "備考"};
    for (lxw_col_t c = 0; c < 8; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    lxw_row_t r = 1;
    for (const std::u16string& line : lines) {
        for (lxw_col_t c = 0; c < 8; ++c) {
            const std::u16string v = DecodeFieldText(GetField(kColumns[c], line).text);
            const std::u16string digits = ReplaceAll(v, u"-", u"");
            if (kColumns[c] == RosterField::PostalCode && digits.size() == 7)
                worksheet_write_number(sheet, r, c, std::stod(ToUtf8(digits)), postal);
            else if (!v.empty())
                worksheet_write_string(sheet, r, c, ToUtf8(v).c_str(), nullptr);
        }
        ++r;
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

bool ImportOperations(const std::vector<std::u16string>& lines) {
    const fs::path base =
        fs::temp_directory_path() / ("zorvel_import_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "data" / "backup");
    const fs::path csv = base / "roster.csv", xlsx = base / "roster.xlsx";
    bool ok = ReplaceFileAtomically(csv, SpreadsheetCsv(lines)) && SpreadsheetXlsx(lines, xlsx);

    MemoryControls window;
    RecordingBoxes boxes;
    FixedClock clock;
    FixedSystemInfo exe;
    exe.executable = FromUtf8((base / "zorvel").string());
    FixedOpenDialog open;
    AcceptingImportDialogs dialogs;
    ZlibInflater inflater;
    Platform p;
    p.controls = &window;
    p.boxes = &boxes;
    p.clock = &clock;
    p.system = &exe;
    p.openDialog = &open;
    p.importDialogs = &dialogs;
    p.inflater = &inflater;
    CzorvelDlg dlg(p, nullptr);
    dlg.InitPaths();
    // A new program folder's start: no data file yet, which the first save makes.
    dlg.LoadRoster();

    auto import = [&](const fs::path& file) {
        return [&dlg, &open, file] {
            dlg.roster().Assign({});
            open.path = PathText(file);
            dlg.OnBnClickedButtonImport();
        };
    };
    // The floor works on a copy of the imported roster in a folder of its own, so that the
    // window's data file stays as the window last wrote it.
    fs::create_directories(base / "floor" / "data" / "backup");
    const Paths floorPaths = Paths::FromExecutable(FromUtf8((base / "floor" / "zorvel").string()));
    double csvMs = 1e300, xlsxMs = 1e300, floorMs = 1e300;
    int csvAdded = 0, xlsxAdded = 0;
    for (int i = 0; i < kRounds; ++i) {
        csvMs = std::min(csvMs, Millis(import(csv)));
        csvAdded = dlg.roster().Count();
        fs::copy_file(dlg.paths.dataFile, floorPaths.dataFile,
                      fs::copy_options::overwrite_existing);
        floorMs = std::min(floorMs, Millis([&] {
                               RosterStore reader(floorPaths);
                               RosterList loaded;
                               reader.Load(loaded);
                               ok = reader.Save(loaded) && ok;
                           }));
        xlsxMs = std::min(xlsxMs, Millis(import(xlsx)));
        xlsxAdded = dlg.roster().Count();
        for (const fs::directory_entry& e : fs::directory_iterator(base / "data" / "backup"))
            fs::remove(e.path());
    }
    // Past No.9999 the number question is the one box, answered OK.
    ok = ok && csvAdded > 0 && csvAdded == xlsxAdded;

    // Where the CSV import's time goes: reading the rows, making the entries.
    const std::optional<std::string> bytes = ReadWholeFile(csv);
    std::optional<ImportRows> rows;
    double readMs = Millis([&] { rows = ReadImportRows(*bytes, &inflater); });
    ImportPreview preview = BuildPreview(*rows, u"roster.csv");
    ImportMapping mapping{preview.header, preview.withHeader, false};
    double planMs = Millis([&] { PlanImport(*rows, mapping, {}, clock.now); });
    std::printf("%-12s %8.1f ms   %-28s %8.1f ms   ratio %.2f (target <= %.2f%s)\n", "ImportCsv",
                csvMs, "LoadRoster + SaveRoster", floorMs, csvMs / floorMs, 2.0,
                csvMs / floorMs <= 2.0 ? "" : ", MISSED");
    std::printf("%-12s %8.1f ms   %-28s %8.1f ms   ratio %.2f (target <= %.2f%s)\n", "ImportXlsx",
                xlsxMs, "ImportCsv", csvMs, xlsxMs / csvMs, 3.0,
                xlsxMs / csvMs <= 3.0 ? "" : ", MISSED");
    std::printf("    CSV: reading the rows %.1f ms, making the entries %.1f ms\n", readMs, planMs);
    std::printf(
        "import: %d entries from the CSV, %d from the workbook, %.1f MB CSV, %.1f MB xlsx%s\n",
        csvAdded, xlsxAdded, static_cast<double>(fs::file_size(csv)) / 1e6,
        static_cast<double>(fs::file_size(xlsx)) / 1e6, ok ? "" : ", FAILED");
    fs::remove_all(base);
    return ok;
}

const Register reg("import", ImportOperations);

}  // namespace
}  // namespace bench
