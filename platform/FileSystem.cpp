// File access: what is the same on every system.
#include "platform/FileSystem.h"

#include <cctype>
#include <system_error>

namespace zl {

namespace {

// The end of every temporary file name: "." + the file's name + kTempMark + six characters.
constexpr std::string_view kTempMark = ".zorvel-";

}  // namespace

std::filesystem::path TempFilePattern(const std::filesystem::path& target) {
    std::u8string name = u8"." + target.filename().u8string();
    name.append(kTempMark.begin(), kTempMark.end());
    name += u8"XXXXXX";
    return target.parent_path() / name;
}

bool IsTempFileName(std::string_view name) {
    if (name.size() < 1 + 1 + kTempMark.size() + 6 || name.front() != '.') return false;
    const std::size_t mark = name.size() - 6 - kTempMark.size();
    if (name.substr(mark, kTempMark.size()) != kTempMark) return false;
    for (char c : name.substr(mark + kTempMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::filesystem::path WriteToFreeName(const std::function<std::filesystem::path(int)>& nameAt,
                                      std::string_view bytes) {
    const std::filesystem::path first = nameAt(1);
    std::filesystem::path temp;
    if (!CreateTempFile(first, temp)) return {};
    std::error_code ec;
    // The complete file first, then a move that never replaces a file.
    if (ReplaceFileAtomically(temp, bytes)) {
        for (int i = 1; i <= 10000; ++i) {
            const std::filesystem::path name = i == 1 ? first : nameAt(i);
            const MoveResult moved = MoveToFreeName(temp, name);
            if (moved == MoveResult::Moved) return name;
            if (moved == MoveResult::Failed) break;
        }
    }
    std::filesystem::remove(temp, ec);
    return {};
}

void RemoveStaleTempFiles(const std::filesystem::path& folder,
                          std::filesystem::file_time_type before, std::string_view of) {
    const std::string prefix =
        of.empty() ? std::string() : "." + std::string(of) + std::string(kTempMark);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec) || it->is_symlink(fec)) continue;
        const std::u8string name = it->path().filename().u8string();
        const std::string_view text(reinterpret_cast<const char*>(name.data()), name.size());
        if (!IsTempFileName(text) || !text.starts_with(prefix)) continue;
        if (it->last_write_time(fec) >= before || fec) continue;
        std::filesystem::remove(it->path(), fec);
    }
}

bool FolderExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace zl
