// The data file's lock on POSIX systems: an fcntl record lock on the lock file.
#include "platform/DataFileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

int lockFd = -1;  // the descriptor that holds the lock; one lock per process

std::u16string UserName() {
    std::vector<char> buffer(4096);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found)
        return FromUtf8(found->pw_name);
    return ToU16(static_cast<int>(::geteuid()));
}

bool SetLock(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;  // the whole file
    while (::fcntl(fd, F_SETLK, &fl) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

SystemDataFileLock::~SystemDataFileLock() { Unlock(); }

LockResult SystemDataFileLock::TryLock(const std::filesystem::path& dataFile,
                                       std::u16string_view computer, std::u16string& heldBy) {
    if (lockFd >= 0) return LockResult::Taken;
    const std::filesystem::path file = LockFileOf(dataFile);
    // Writable by every user who may write the data file beside it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666 & ~mask);
    if (fd < 0) return LockResult::Failed;
    if (!SetLock(fd, F_WRLCK)) {
        const bool held = errno == EACCES || errno == EAGAIN;
        ::close(fd);
        if (held) {
            // The holder's line, read without a descriptor of our own left open.
            const std::optional<std::string> bytes = ReadWholeFile(file);
            heldBy = HolderFromLockFile(bytes ? *bytes : std::string());
        }
        return held ? LockResult::HeldElsewhere : LockResult::Failed;
    }
    const std::string content =
        LockFileContent(computer, UserName(), static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size())) {
        // The holder's name is only for messages; the lock holds without it.
    }
    lockFd = fd;
    return LockResult::Taken;
}

void SystemDataFileLock::Unlock() {
    if (lockFd < 0) return;
    // The name goes with the lock, so that nobody is named who holds nothing.
    if (::ftruncate(lockFd, 0) != 0) {
    }
    ::close(lockFd);  // closing releases the record lock
    lockFd = -1;
}

}  // namespace zl
