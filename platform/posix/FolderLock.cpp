// The folder lock on POSIX systems: flock on the lock file.
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zl {

SystemFolderLock::~SystemFolderLock() {
    if (handle_ >= 0)
        ::close(static_cast<int>(
            handle_));  // closing releases the lock; the file stays for the next start
}

LockResult SystemFolderLock::TryLock(const std::filesystem::path& folder) {
    if (handle_ >= 0) return LockResult::Taken;
    const std::filesystem::path file = folder / kFileName;
    // Made as the umask allows; another user who may only read it can still lock it.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return LockResult::Failed;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockResult::HeldElsewhere : LockResult::Failed;
    }
    handle_ = fd;
    return LockResult::Taken;
}

}  // namespace zl
