#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "roster/Paths.h"

namespace zl {
namespace {

// The DataFile setting: blank keeps the program folder's data file; a relative path is taken
// from the program folder, a full one (a share) as it is; spaces around it do not count.
TEST(PathsTest, DataFileSettingNamesTheDataFile) {
#ifdef _WIN32
    const std::u16string base = u"C:\\Users\\山田\\名簿";
    const std::u16string share = u"\\\\office\\kouenkai\\Data.csv";
    const std::u16string drive = u"Z:\\講演会\\Data.csv";
#else
    const std::u16string base = u"/home/山田/名簿";
    const std::u16string share = u"/mnt/office/kouenkai/Data.csv";
    const std::u16string drive = u"/media/講演会/Data.csv";
#endif
    const Paths start = Paths::FromExecutable(base + u"/zorvel");
    struct Case {
        std::u16string setting;
        std::filesystem::path expected;
    } cases[] = {
        {u"", start.dataFile},
        {u"   ", start.dataFile},
        {share, PathFromText(share)},
        {u" " + drive + u"\t", PathFromText(drive)},
        {u"共有/Data.csv", PathFromText(base) / PathFromText(u"共有/Data.csv")},
    };
    for (const Case& c : cases) {
        Paths p = start;
        UseDataFileSetting(p, c.setting);
        EXPECT_EQ(p.dataFile, c.expected);
        EXPECT_EQ(p.dataFolder, start.dataFolder);
        EXPECT_EQ(p.backupFolder, start.backupFolder);
    }
}

}  // namespace
}  // namespace zl
