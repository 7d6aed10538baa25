// The data file's lock: the lock file's name and content, the same on every system.
#include "platform/DataFileLock.h"

#include <string>
#include <vector>

#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

std::filesystem::path LockFileOf(const std::filesystem::path& dataFile) {
    const std::filesystem::path target = LinkTarget(dataFile);
    std::filesystem::path name = target.filename();
    name += ".lock";
    return target.parent_path() / name;
}

std::string LockFileContent(std::u16string_view computer, std::u16string_view user, long pid) {
    std::u16string text(computer);
    text += u',';
    text += user;
    text += u',';
    text += FromUtf8(std::to_string(pid));
    return ToCp932(text) + "\r\n";
}

std::u16string HolderFromLockFile(std::string_view bytes) {
    std::u16string text = FromCp932(bytes);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    std::vector<std::u16string> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == u',') {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    if (parts.size() != 3 || parts[0].empty()) return u"別のウィンドウ";
    return u"PC「" + parts[0] + u"」のユーザー「" + parts[1] + u"」（プロセス " + parts[2] + u"）";
}

}  // namespace zl
