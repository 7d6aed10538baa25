// The data file's lock on the real system: a lock on a lock file beside the file that the data
// file's setting or link leads to, so that windows started from other program folders, and on
// other machines through NFS or SMB, meet the same lock. The system releases it when the holding
// process ends in any way. The lock itself is posix/DataFileLock.cpp (an fcntl record lock) or
// windows/DataFileLock.cpp (LockFileEx).
#pragma once

#include <string>
#include <string_view>

#include "platform/Services.h"

namespace zl {

class SystemDataFileLock : public DataFileLock {
public:
    SystemDataFileLock() = default;
    ~SystemDataFileLock() override;
    SystemDataFileLock(const SystemDataFileLock&) = delete;
    SystemDataFileLock& operator=(const SystemDataFileLock&) = delete;

    LockResult TryLock(const std::filesystem::path& dataFile, std::u16string_view computer,
                       std::u16string& heldBy) override;
    void Unlock() override;
};

// The lock file of a data file: the link's target's name + ".lock", in the target's folder.
std::filesystem::path LockFileOf(const std::filesystem::path& dataFile);
// What a holder writes into the lock file (code page 932, one line "computer,user,pid" + CR LF),
// and how a waiting window names the holder from it.
std::string LockFileContent(std::u16string_view computer, std::u16string_view user, long pid);
std::u16string HolderFromLockFile(std::string_view bytes);

}  // namespace zl
