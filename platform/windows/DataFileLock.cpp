// The data file's lock on Windows: LockFileEx on the lock file, which SMB shares carry between
// PCs. Windows locks are binding, so the lock covers one byte far past the holder's line, which
// waiting windows read to name the holder.
#include "platform/DataFileLock.h"

#include <windows.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/windows/Handle.h"
#include "platform/windows/LockByte.h"

namespace zl {

namespace {

Handle lockFile;  // the handle that holds the lock; one lock per process

std::u16string UserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!::GetUserNameW(name, &size)) return u"?";
    return std::u16string(name, name + ::wcslen(name));
}

}  // namespace

SystemDataFileLock::~SystemDataFileLock() { Unlock(); }

LockResult SystemDataFileLock::TryLock(const std::filesystem::path& dataFile,
                                       std::u16string_view computer, std::u16string& heldBy) {
    if (lockFile) return LockResult::Taken;
    const std::filesystem::path file = LockFileOf(dataFile);
    Handle h = OpenLockFile(file);
    if (!h) return LockResult::Failed;
    const LockResult result = LockByte(h.get());
    if (result == LockResult::HeldElsewhere) {
        h.Close();
        const std::optional<std::string> bytes = ReadWholeFile(file);
        heldBy = HolderFromLockFile(bytes ? *bytes : std::string());
    }
    if (result != LockResult::Taken) return result;
    const std::string content =
        LockFileContent(computer, UserName(), static_cast<long>(::GetCurrentProcessId()));
    DWORD written = 0;
    if (::SetEndOfFile(h.get()) &&
        ::WriteFile(h.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                    nullptr)) {
        // The holder's name is only for messages; the lock holds without it.
    }
    lockFile = std::move(h);
    return LockResult::Taken;
}

void SystemDataFileLock::Unlock() {
    if (!lockFile) return;
    // The name goes with the lock, so that nobody is named who holds nothing.
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(lockFile.get(), start, nullptr, FILE_BEGIN) &&
        ::SetEndOfFile(lockFile.get())) {
    }
    lockFile.Close();  // closing releases the lock
}

}  // namespace zl
