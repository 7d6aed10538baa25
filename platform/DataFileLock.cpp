// The data file's lock: the lock files' names and content, the same on every system.
#include "platform/DataFileLock.h"

#include <string>
#include <vector>

#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// Splits at every comma, with no escaping, so n commas always give n + 1 parts: "pc,ann," gives
// "pc", "ann" and "", and empty text gives one empty part.
std::vector<std::u16string> Split(std::u16string_view text) {
    std::vector<std::u16string> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == u',') {
            parts.emplace_back(text.substr(from, i - from));
            from = i + 1;
        }
    return parts;
}

// The trailing CR and LF that LockFileContent writes are stripped here so that they do not end up
// inside the last field.
std::u16string LockLine(std::string_view bytes) {
    std::u16string text = FromCp932(bytes);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return text;
}

}  // namespace

std::vector<std::u16string> LockFileFields(std::string_view bytes) {
    return Split(LockLine(bytes));
}

// The link is followed first, so that windows reaching the data file through different links meet
// the same lock file beside the real target.
std::filesystem::path LockFileOf(const std::filesystem::path& dataFile) {
    const std::filesystem::path target = LinkTarget(dataFile);
    return target.parent_path() / (target.filename().string() + ".lock");
}

std::filesystem::path SavingFileOf(const std::filesystem::path& dataFile) {
    const std::filesystem::path target = LinkTarget(dataFile);
    return target.parent_path() / (target.filename().string() + ".saving");
}

std::filesystem::path OfficeLockOf(const std::filesystem::path& file) {
    return file.parent_path() / (".~lock." + file.filename().string() + "#");
}

// A negative time leaves out the fourth field, so the line has three fields, or four with a time.
std::string LockFileContent(std::u16string_view computer, std::u16string_view user, long pid,
                            long long time) {
    std::u16string text(computer);
    text += u',';
    text += user;
    text += u',';
    text += FromUtf8(std::to_string(pid));
    if (time >= 0) text += u"," + FromUtf8(std::to_string(time));
    return ToCp932(text) + "\r\n";
}

std::u16string HolderFromLockFile(std::string_view bytes) {
    const std::vector<std::u16string> parts = Split(LockLine(bytes));
    // Any other field count, or an empty computer name, falls back to a generic holder name; a
    // comma inside the computer or user name also lands here, because it adds a field.
    if ((parts.size() != 3 && parts.size() != 4) || parts[0].empty()) return u"別のウィンドウ";
    return u"PC「" + parts[0] + u"」のユーザー「" + parts[1] + u"」（プロセス " + parts[2] + u"）";
}

std::u16string PersonFromOfficeLock(std::string_view bytes) {
    std::vector<std::string> fields(1);
    // A backslash takes the next byte literally, a comma starts a new field and a semicolon ends
    // the part that is read; a backslash as the last byte is kept as an ordinary byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\\' && i + 1 < bytes.size()) {
            fields.back() += bytes[++i];
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == ';') {
            break;
        } else {
            fields.back() += c;
        }
    }
    // Padding to at least three fields lets indexes 1 and 2 be read even from "Ann;". The system
    // user stands in when the name field is empty.
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    const std::string& name = fields[0].empty() ? fields[1] : fields[0];
    if (name.empty()) return u"別の利用者";
    std::u16string person = u"「" + FromUtf8(name) + u"」";
    if (!fields[2].empty()) person += u"（PC「" + FromUtf8(fields[2]) + u"」）";
    return person;
}

}  // namespace zl
