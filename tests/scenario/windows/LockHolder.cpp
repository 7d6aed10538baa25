// Another window holding the data file's lock, on Windows: a handle of its own, since LockFileEx
// locks belong to handles, with the holder's line written into the lock file.
#include <windows.h>

#include "../Scenario.h"
#include "platform/DataFileLock.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "platform/windows/LockByte.h"

namespace scenario {

bool OtherLockHolder::Hold(const std::filesystem::path& dataFile, const std::string& content,
                           std::string& error) {
    Release();
    const std::filesystem::path lockFile = zl::LockFileOf(dataFile);
    zl::Handle h = zl::OpenLockFile(lockFile);
    DWORD written = 0;
    if (!h || zl::LockByte(h.get()) != zl::LockResult::Taken || !::SetEndOfFile(h.get()) ||
        !::WriteFile(h.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                     nullptr) ||
        written != content.size()) {
        error = "the other window cannot take the lock of " + zl::ToUtf8(zl::PathText(lockFile));
        return false;
    }
    holder_ = reinterpret_cast<std::intptr_t>(h.release());
    return true;
}

void OtherLockHolder::Release() {
    if (holder_ == -1) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(holder_));
    holder_ = -1;
}

}  // namespace scenario
