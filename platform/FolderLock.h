// The folder lock on the real system: a lock on a file in the folder (flock in
// posix/FolderLock.cpp, LockFileEx in windows/FolderLock.cpp). The system releases it when the
// process ends in any way, so a crashed copy leaves no lock behind.
#pragma once

#include <cstdint>

#include "platform/Services.h"

namespace zl {

class SystemFolderLock : public FolderLock {
public:
    SystemFolderLock() = default;
    ~SystemFolderLock() override;
    SystemFolderLock(const SystemFolderLock&) = delete;
    SystemFolderLock& operator=(const SystemFolderLock&) = delete;

    LockResult TryLock(const std::filesystem::path& folder) override;

    // The lock file's name in the folder.
    static constexpr const char* kFileName = ".zorvel.lock";

private:
    std::intptr_t handle_ = -1;  // the lock file's descriptor or handle
};

}  // namespace zl
