// The folder lock on Windows: LockFileEx on the lock file in the folder.
#include "platform/FolderLock.h"

#include "platform/windows/LockByte.h"

namespace zl {

SystemFolderLock::~SystemFolderLock() {
    // Closing releases the lock; the file stays for the next start.
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

LockResult SystemFolderLock::TryLock(const std::filesystem::path& folder) {
    if (handle_ != -1) return LockResult::Taken;
    Handle h = OpenLockFile(folder / kFileName);
    if (!h) return LockResult::Failed;
    const LockResult result = LockByte(h.get());
    if (result == LockResult::Taken) handle_ = reinterpret_cast<std::intptr_t>(h.release());
    return result;
}

}  // namespace zl
