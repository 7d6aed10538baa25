// Another window holding the data file's lock, on POSIX systems: a child process, since fcntl
// locks belong to processes.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../Scenario.h"
#include "platform/DataFileLock.h"

namespace scenario {

// Hold starts a child process that takes an fcntl write lock on the lock file of dataFile, empties
// it and writes content, then reports 'y' or 'n' through the ready pipe. The child keeps the lock
// until the release pipe is closed, and Hold returns true only when the child reported 'y'.
bool OtherLockHolder::Hold(const std::filesystem::path& dataFile, const std::string& content,
                           std::string& error) {
    // Ends any child left by an earlier Hold, so at most one holder lives at a time.
    Release();
    const std::string lockFile = zl::LockFileOf(dataFile).string();
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) {
        error = "no pipe";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        // Only system calls here: the runner has threads.
        ::close(ready[0]);
        ::close(release[1]);
        char ok = 'n';
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 && ::ftruncate(fd, 0) == 0 &&
            ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()))
            ok = 'y';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        char c;
        // read returns 0 once the parent closes release[1], so the child blocks here until
        // Release; when it exits, its lock ends with it.
        while (::read(release[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char ok = 'n';
    // A child that dies before writing gives read 0, so got is false and no lock is assumed.
    const bool got = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
    // Both are recorded before the check below, so a failed Hold can still reap the child through
    // Release.
    holder_ = pid;
    release_ = release[1];
    if (!got) {
        Release();
        error = "the other process cannot take the lock of " + lockFile;
    }
    return got;
}

// Closing the write end wakes the child, and waitpid returns only after it has exited, so the lock
// is gone when Release returns; holder_ -1 means no child.
void OtherLockHolder::Release() {
    if (holder_ < 0) return;
    ::close(release_);
    ::waitpid(static_cast<pid_t>(holder_), nullptr, 0);
    holder_ = -1;
    release_ = -1;
}

}  // namespace scenario
