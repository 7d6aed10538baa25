// File access: what is the same on every system.
#include "platform/FileSystem.h"

#include <cctype>
#include <system_error>

namespace zl {

namespace {

// The end of every temporary file name: "." + the file's name + kTempMark + six characters.
constexpr std::string_view kTempMark = ".zorvel-";

}  // namespace

// For "/d/data.csv" this gives "/d/.data.csv.zorvel-XXXXXX".
std::filesystem::path TempFilePattern(const std::filesystem::path& target) {
    std::u8string name = u8"." + target.filename().u8string();
    name.append(kTempMark.begin(), kTempMark.end());
    name += u8"XXXXXX";
    return target.parent_path() / name;
}

bool IsTempFileName(std::string_view name) {
    // The shortest valid name is a dot, one name character, the mark and six characters. The mark
    // must sit exactly six characters from the end, and those six must be letters or digits.
    if (name.size() < 1 + 1 + kTempMark.size() + 6 || name.front() != '.') return false;
    const std::size_t mark = name.size() - 6 - kTempMark.size();
    if (name.substr(mark, kTempMark.size()) != kTempMark) return false;
    for (char c : name.substr(mark + kTempMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void RemoveStaleTempFiles(const std::filesystem::path& folder,
                          std::filesystem::file_time_type before, std::string_view of) {
    // An empty `of` gives an empty prefix, which every temporary name starts with.
    const std::string prefix =
        of.empty() ? std::string() : "." + std::string(of) + std::string(kTempMark);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code fec;
        // is_regular_file follows links, so symbolic links to regular files are skipped explicitly
        // and their targets are never removed.
        if (!it->is_regular_file(fec) || it->is_symlink(fec)) continue;
        const std::u8string name = it->path().filename().u8string();
        const std::string_view text(reinterpret_cast<const char*>(name.data()), name.size());
        if (!IsTempFileName(text) || !text.starts_with(prefix)) continue;
        // A file whose time cannot be read is kept. So is any file written at or after `before`,
        // since a running save may still own it.
        if (it->last_write_time(fec) >= before || fec) continue;
        std::filesystem::remove(it->path(), fec);
    }
}

bool FolderExists(const std::filesystem::path& path) {
    // An error while checking the path counts as false.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace zl
