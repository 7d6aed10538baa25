// The files the core writes, from one generated roster, for comparing the builds of two systems
// byte for byte: the data file as the store saves it, the roster in the order of each sort key
// (the collation of ICU), and the birth-month and bulk-mail CSV exports. None carries a time.
// Usage: zorvel-same-bytes OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../bench/Bench.h"
#include "export/CsvLines.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/Paths.h"
#include "roster/RosterList.h"
#include "tools/SortKey.h"

int main(int argc, char** argv) {
    using namespace zl;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvel-same-bytes OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = PathFromText(FromUtf8(argv[1]));
    std::filesystem::create_directories(out / "data" / "backup");
    const std::vector<std::u16string> lines = bench::MakeRoster(3000);

    bool ok = true;
    const Paths paths = Paths::FromExecutable(PathText(out / "zorvel"));
    RosterList list;
    list.Assign(lines);
    RosterStore store(paths);
    ok = store.Save(list) && ok;

    for (int item = 0; item < kSortItemCount; ++item) {
        std::vector<std::u16string> sorted;
        for (std::size_t i : SortOrder(lines, item)) sorted.push_back(lines[i]);
        ok = ReplaceFileAtomically(out / ("sorted" + std::to_string(item) + ".csv"),
                                   EncodeDataFile(sorted)) &&
             ok;
    }

    std::u16string birthMonth = BirthMonthCsvHeader(
        {u"本人含む人数", u"期待参加者", u"連名１", u"連名２", u"連名３", u"備考１", u"備考２"});
    std::u16string bulkMail = BulkMailCsvHeader();
    for (const std::u16string& l : lines) {
        AppendBirthMonthCsvLine(birthMonth, l);
        AppendBulkMailCsvLine(bulkMail, l);
    }
    ok = ReplaceFileAtomically(out / "birthmonth.csv", ToCp932(birthMonth)) && ok;
    ok = ReplaceFileAtomically(out / "bulkmail.csv", ToCp932(bulkMail)) && ok;
    std::printf("%s\n", ok ? "written" : "NOT WRITTEN");
    return ok ? 0 : 1;
}
