// The data file's lock on the real system, beside the file that the data file's link leads to,
// so that windows started from other program folders, and on other machines, meet it: an fcntl
// record lock on a lock file, which the system releases when the holding process ends in any
// way, and, since record locks do not pass between two mounts of one share everywhere (FUSE),
// a second lock file created only when it does not exist, removed after the save. A second
// file left by a window that ended is taken over once its process is gone (same computer) or
// it is older than any save (another computer). LibreOffice's lock file beside the data file
// also holds it. That is posix/DataFileLock.cpp; on Windows (windows/DataFileLock.cpp) a
// LockFileEx lock on the lock file, which SMB carries between PCs, holds it alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    // How long a save may hold the lock at most, as far as another computer can tell.
    static constexpr long kStaleSeconds = 300;
};

// The lock file of a data file: the link's target's name + ".lock", in the target's folder.
std::filesystem::path LockFileOf(const std::filesystem::path& dataFile);
// The lock file that exists only during a save: the target's name + ".saving".
std::filesystem::path SavingFileOf(const std::filesystem::path& dataFile);
// LibreOffice's lock file of a file: ".~lock." + its name + "#" in its folder.
std::filesystem::path OfficeLockOf(const std::filesystem::path& file);
// What a holder writes into the lock files (code page 932, one line "computer,user,pid" +
// CR LF; with a time, ",time" as seconds since 1970 before the CR LF), and how a waiting window
// names the holder from it.
std::string LockFileContent(std::u16string_view computer, std::u16string_view user, long pid,
                            long long time = -1);
std::u16string HolderFromLockFile(std::string_view bytes);
// The fields of a lock file's line, split at its commas.
std::vector<std::u16string> LockFileFields(std::string_view bytes);
// The person LibreOffice names in its lock file (UTF-8 "name,system user,computer,time,
// profile;" with "\" before a "," or ";" of a value): "「name」（PC「computer」）".
std::u16string PersonFromOfficeLock(std::string_view bytes);

}  // namespace zl
