// Every path of the program, built from the folder of the executable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zl {

struct Paths {
    std::filesystem::path base;  // the executable's folder
    std::filesystem::path dataFolder, backupFolder, logFolder, settingsFile, manual, dataFile;
    std::filesystem::path workbookFolder;  // the spreadsheet exports' workbooks

    static Paths FromExecutable(std::u16string_view executablePath);
};

// The data file named by the setting DataFile of section [Data] in zorvel.ini, for a roster
// shared by several PCs: a full path (a UNC path such as \\office\kouenkai\Data.csv, a mapped
// drive, a mounted share) or one relative to the program folder. Blank keeps data/Data.csv.
void UseDataFileSetting(Paths& paths, std::u16string_view setting);

// Backup file of a day of the month: "DataBk" + "%2d" + ".csv" in the backup folder.
std::filesystem::path BackupFile(const Paths& paths, int day);

}  // namespace zl
