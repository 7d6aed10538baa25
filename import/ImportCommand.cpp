// 名簿取込 (1082): a roster file of another program read, mapped with the user, and taken in as
// new entries in one save, after a copy of the roster as it was.
#include <memory>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "export/CsvLines.h"
#include "import/ImportFile.h"
#include "import/ImportPlan.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

// Files longer than this show a progress window while their rows are made entries.
constexpr std::size_t kProgressRows = 3000;

OpenRequest ImportOpenRequest() {
    return {u"名簿取込", {{u"名簿ファイル", u"*.csv *.txt *.tsv *.xlsx"}, {u"全て", u"*.*"}}};
}

std::u16string FileName(const std::u16string& path) {
    return PathText(PathFromText(path).filename());
}

// "Data_before_import_YYYYMMDD_HHMMSS.csv" in the backup folder.
std::filesystem::path BeforeImportFile(const Paths& paths, const DateTime& t) {
    const std::u16string name = u"Data_before_import_" + ZeroPad(t.year, 4) + ZeroPad(t.month, 2) +
                                ZeroPad(t.day, 2) + u"_" + ZeroPad(t.hour, 2) +
                                ZeroPad(t.minute, 2) + ZeroPad(t.second, 2) + u".csv";
    return paths.backupFolder / PathFromText(name);
}

// Lines kept in one text for a change that may need them again: one allocation and one copy
// for a whole import rather than one per line.
class PackedLines {
public:
    explicit PackedLines(const std::vector<std::u16string>& lines) {
        std::size_t size = 0;
        for (const std::u16string& line : lines) size += line.size();
        text_.reserve(size);
        ends_.reserve(lines.size());
        for (const std::u16string& line : lines) {
            text_ += line;
            ends_.push_back(text_.size());
        }
    }
    std::vector<std::u16string> Unpack() const {
        std::vector<std::u16string> lines;
        lines.reserve(ends_.size());
        std::size_t from = 0;
        for (std::size_t end : ends_) {
            lines.emplace_back(text_, from, end - from);
            from = end;
        }
        return lines;
    }

private:
    std::u16string text_;
    std::vector<std::size_t> ends_;
};

}  // namespace

void CzorvelDlg::OnBnClickedButtonImport() {
    if (!p.openDialog || !p.importDialogs) return;
    const std::optional<std::u16string> path = p.openDialog->AskOpenPath(ImportOpenRequest());
    if (!path) return;
    const std::u16string name = FileName(*path);

    const std::optional<std::string> bytes = ReadWholeFile(PathFromText(*path));
    if (!bytes) {
        ShowMessage(*p.boxes,
                    u"ファイル『" + name + u"』を読み込めませんでした。\n名簿は変更していません。");
        return;
    }
    const std::optional<ImportRows> rows = ReadImportRows(*bytes, p.inflater);
    if (!rows) {
        ShowMessage(*p.boxes,
                    u"ファイル『" + name +
                        u"』は、CSV・テキストファイルでもExcelブック(.xlsx)でもありません。"
                        u"\n名簿は変更していません。");
        return;
    }
    if (rows->empty()) {
        ShowMessage(*p.boxes, u"ファイル『" + name + u"』には取り込むデータがありません。");
        return;
    }

    const std::optional<ImportChoice> choice =
        p.importDialogs->AskMapping(BuildPreview(*rows, name));
    if (!choice) return;
    ImportMapping mapping{choice->header, choice->fields, choice->keepDuplicates};

    // Duplicates and numbers are found against the roster as the data file holds it now; the
    // save looks at the bytes again and takes in what came after.
    TakeInOutsideChanges(false);
    const DateTime now = p.clock->Now();
    const bool showProgress = p.progress && rows->size() > kProgressRows;
    if (showProgress)
        p.progress->Begin(u"名簿を取り込んでいます...", static_cast<int>(rows->size()));
    ImportPlan plan = PlanImport(*rows, mapping, roster_.Lines(), now, [&](std::size_t done) {
        return !showProgress || p.progress->Step(static_cast<int>(done));
    });
    if (showProgress) p.progress->End();
    if (plan.cancelled) return;

    const ImportCounts counts{static_cast<int>(plan.lines.size()), plan.duplicates, plan.problems};
    if (!plan.lines.empty()) {
        const std::u16string* last =
            roster_.Count() > 0 ? &roster_.Line(roster_.Count() - 1) : nullptr;
        const int lastNumber = NumberAfter(last) + static_cast<int>(plan.lines.size()) - 1;
        if (lastNumber > 9999 &&
            ShowMessage(*p.boxes, u"No.9999を超え、\nNo.が重複しますが追加しますか？",
                        BoxButtons::OkCancel) != BoxAnswer::Ok)
            return;

        // The roster as it was, kept before anything is written.
        if (!ReplaceFileAtomically(BeforeImportFile(paths, now), EncodeDataFile(roster_.Lines()))) {
            ShowMessage(
                *p.boxes,
                u"取り込み前の名簿のコピーを書き込めませんでした。\n名簿は変更していません。");
            return;
        }
        NumberLines(plan.lines, last);
        const auto added = std::make_shared<const PackedLines>(plan.lines);
        const std::vector<std::u16string>& before = roster_.Lines();
        std::vector<std::u16string> lines;
        lines.reserve(before.size() + plan.lines.size());
        lines.insert(lines.end(), before.begin(), before.end());
        lines.insert(lines.end(), std::make_move_iterator(plan.lines.begin()),
                     std::make_move_iterator(plan.lines.end()));
        const int selected = ui.ListSelection(id::kMainList);
        roster_.Assign(std::move(lines));
        ui.SetListSelection(id::kMainList, selected);
        Log(u"CzorvelDlg::OnBnClickedButtonImport() 名簿取込: " + *path + u" 追加 " +
            ToU16(counts.added) + u"件 重複 " + ToU16(counts.duplicates) + u"件 問題 " +
            ToU16(counts.problems) + u"件");
        RecomputeTally();
        // Another window's lines come first; the new entries follow its last one.
        SaveRoster(RosterChange::Rewritten([added](std::vector<std::u16string> file) {
            std::vector<std::u16string> mine = added->Unpack();
            NumberLines(mine, file.empty() ? nullptr : &file.back());
            file.insert(file.end(), std::make_move_iterator(mine.begin()),
                        std::make_move_iterator(mine.end()));
            return file;
        }));
        ui.SetText(id::kTotal, ToU16(roster_.Count()));
    }

    if (!p.importDialogs->ShowSummary(counts, !plan.leftOut.empty())) return;
    SaveRequest request = CsvSaveRequest(u"取り込まなかった行");
    const std::optional<std::u16string> leftOutPath = p.saveDialog->AskSavePath(request);
    if (!leftOutPath) return;
    if (!ReplaceFileAtomically(PathFromText(*leftOutPath),
                               ToCp932(LeftOutCsv(*rows, mapping, plan))))
        ShowMessage(*p.boxes, u"CSVファイル『" + *leftOutPath + u"』を書き込めませんでした。");
}

}  // namespace zl
