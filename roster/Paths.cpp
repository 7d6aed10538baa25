#include "roster/Paths.h"

#include <cstdio>

#include "platform/FileSystem.h"

namespace zl {

Paths Paths::FromExecutable(std::u16string_view executablePath) {
    Paths p;
    p.base = PathFromText(executablePath).parent_path();
    if (p.base.empty()) p.base = ".";
    p.dataFolder = p.base / "data";
    p.backupFolder = p.dataFolder / "backup";
    p.logFolder = p.base / "log";
    p.settingsFile = p.base / "zorvel.ini";
    p.manual = p.base / "manual.pdf";
    p.workbookFolder = p.base / "workbooks";
    p.dataFile = p.dataFolder / "Data.csv";
    return p;
}

void UseDataFileSetting(Paths& paths, std::u16string_view setting) {
    const std::size_t first = setting.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return;
    const std::size_t last = setting.find_last_not_of(u" \t");
    const std::filesystem::path file = PathFromText(setting.substr(first, last - first + 1));
    // A path from a root stays as it is: MinGW's library does not count a UNC path
    // (\\office\share\...) as absolute, and joining it would put it on the program's drive.
    paths.dataFile = file.is_absolute() || file.has_root_directory() ? file : paths.base / file;
}

std::filesystem::path BackupFile(const Paths& paths, int day) {
    char name[32];
    std::snprintf(name, sizeof name, "DataBk%2d.csv", day);
    return paths.backupFolder / name;
}

}  // namespace zl
