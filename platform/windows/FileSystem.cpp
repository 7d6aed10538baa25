// File access on Windows: every path reaches the system as UTF-16 through the wide functions.
#include "platform/FileSystem.h"

#include <windows.h>

#include <random>
#include <system_error>

#include "platform/windows/Handle.h"

namespace zl {

namespace {

// Writes all bytes, in pieces a single WriteFile takes.
bool WriteAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(h, bytes.data(), part, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Six letters or digits for a temporary file's name.
std::wstring SixCharacters() {
    static constexpr wchar_t kChars[] =
        L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937 random(std::random_device{}() ^ ::GetCurrentProcessId());
    std::wstring six(6, L'0');
    for (wchar_t& c : six) c = kChars[random() % (sizeof kChars / sizeof kChars[0] - 1)];
    return six;
}

// Creates and opens the temporary file for `target` for writing; an invalid handle on failure.
Handle OpenTempFile(const std::filesystem::path& target, std::filesystem::path& temp) {
    std::wstring pattern = TempFilePattern(target).wstring();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = pattern;
        name.replace(name.size() - 6, 6, SixCharacters());
        Handle h(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (h) {
            temp = name;
            return h;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return Handle();
}

}  // namespace

// A scanner or indexer may hold the target open for a moment; the move is tried again a few
// times then.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if (attempt == 10 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return false;
        ::Sleep(20);
    }
}

MoveResult MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return MoveResult::Moved;
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::Taken
                                                                       : MoveResult::Failed;
}

namespace {

// Copies a regular file to a new name (which must not exist), flushed to disk.
bool CopyNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::optional<std::string> bytes = ReadWholeFile(from);
    if (!bytes) return false;
    Handle h(::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
    if (!h) return false;
    bool ok = WriteAll(h.get(), *bytes) && ::FlushFileBuffers(h.get());
    ok = h.Close() && ok;
    if (!ok) ::DeleteFileW(to.c_str());
    return ok;
}

}  // namespace

unsigned NewFileMode() { return 0666; }

std::filesystem::path PathFromText(std::u16string_view text) {
    return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

std::u16string PathText(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    return std::u16string(text.begin(), text.end());
}

std::string CRuntimePath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    BOOL lost = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                        static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost) return {};
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          bytes.data(), n, nullptr, &lost);
    return lost ? std::string() : bytes;
}

// Links are not followed on Windows: a shared data file is named in the settings instead.
std::filesystem::path LinkTarget(const std::filesystem::path& path) { return path; }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // Shared for reading, writing and deletion: a reader never stops another window's save.
    Handle h(::CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!h) return std::nullopt;  // missing, or a folder
    // Read straight into the text, in large pieces: a call into the system costs more under
    // Wine than on Linux.
    std::string bytes;
    LARGE_INTEGER size{};
    std::size_t got = 0;
    bytes.resize(::GetFileSizeEx(h.get(), &size) && size.QuadPart > 0
                     ? static_cast<std::size_t>(size.QuadPart) + 1
                     : 65536);
    while (true) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 26));
        DWORD n = 0;
        if (!::ReadFile(h.get(), bytes.data() + got, want, &n, nullptr)) return std::nullopt;
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

bool CreateTempFile(const std::filesystem::path& target, std::filesystem::path& temp) {
    Handle h = OpenTempFile(target, temp);
    return h && h.Close();
}

bool SyncFile(const std::filesystem::path& path) {
    Handle h(::CreateFileW(path.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return false;
    const bool ok = ::FlushFileBuffers(h.get());
    return h.Close() && ok;
}

// A folder's entries reach the disk with the move itself (MOVEFILE_WRITE_THROUGH).
bool SyncFolder(const std::filesystem::path& folder) { return FolderExists(folder); }

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path& keepOldAs,
                           const std::function<bool()>& beforeRename) {
    std::filesystem::path temp;
    Handle h = OpenTempFile(path, temp);
    if (!h) return false;
    bool ok = WriteAll(h.get(), bytes) && ::FlushFileBuffers(h.get());
    ok = h.Close() && ok;
    // The last look at the old file comes before it is kept aside, which changes it.
    ok = ok && (!beforeRename || beforeRename());
    const DWORD old = ::GetFileAttributesW(path.c_str());
    const bool hadOld = old != INVALID_FILE_ATTRIBUTES;
    const bool oldIsFile = hadOld && !(old & FILE_ATTRIBUTE_DIRECTORY);
    // Only a complete new file lets the old one be kept aside and replaced.
    bool kept = false, moved = false;
    if (ok && !keepOldAs.empty() && hadOld) {
        if (oldIsFile)
            kept = ::CreateHardLinkW(keepOldAs.c_str(), path.c_str(), nullptr) ||
                   CopyNewFile(path, keepOldAs);
        else
            kept = moved = ::MoveFileExW(path.c_str(), keepOldAs.c_str(), MOVEFILE_WRITE_THROUGH);
        ok = kept;
    }
    ok = ok && MoveOver(temp, path);
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        if (moved)
            ::MoveFileExW(keepOldAs.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
        else if (kept)
            ::DeleteFileW(keepOldAs.c_str());
        return false;
    }
    return true;
}

// An SMB share keeps no caches of its own that a program must refresh.
bool OnCachingFileSystem(const std::filesystem::path&) { return false; }

bool RefreshCachedAttributes(const std::filesystem::path& file) {
    return ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    Handle h(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return false;
    const bool ok = WriteAll(h.get(), bytes);
    return h.Close() && ok;
}

std::optional<DateTime> FileModifiedLocal(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    SYSTEMTIME utc{}, local{};
    if (!::FileTimeToSystemTime(&data.ftLastWriteTime, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return std::nullopt;
    return DateTime{local.wYear, local.wMonth,  local.wDay,
                    local.wHour, local.wMinute, local.wSecond};
}

bool CreateOneFolder(const std::filesystem::path& path) {
    if (::CreateDirectoryW(path.c_str(), nullptr)) return true;
    return ::GetLastError() == ERROR_ALREADY_EXISTS && FolderExists(path);
}

}  // namespace zl
