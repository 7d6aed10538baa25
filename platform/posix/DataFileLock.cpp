// The data file's lock on POSIX systems: an fcntl record lock on the lock file, and the second
// lock file of a save.
#include "platform/DataFileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// The descriptor that holds the record lock, and the second lock file with what this process
// wrote into it; one lock per process.
int lockFd = -1;
std::filesystem::path ownerFile;
std::string ownerContent;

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

bool ProcessAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Why a lock file cannot be used, from the error of its open or lock.
std::u16string Why(int error) {
    switch (error) {
        case EISDIR:
            return u"その場所にフォルダがあります。";
        case EACCES:
        case EPERM:
            return u"開く権限がありません。";
        case EROFS:
            return u"読み取り専用の場所にあります。";
        case ELOOP:
            return u"シンボリックリンクになっています。";
        case ENOENT:
        case ENOTDIR:
            return u"フォルダが見つかりません。";
        case ENOLCK:
        case EINVAL:
        case EOPNOTSUPP:
            return u"この場所ではロックできません。";
        default:
            return u"使えません（" + FromUtf8(std::strerror(error)) + u"）。";
    }
}

std::u16string Failure(const std::filesystem::path& file, int error) {
    return PathText(file) + u"\n" + Why(error);
}

// A lock file just created gets the data file's group, so that every user of the share may
// open it; its modes are those the umask allows of 0666.
void TakeGroup(int fd, const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Not a group of this user: the folder's own then stays.
    }
}

// Creates `file` only when it does not exist, holding `content`; -1 with errno when not made.
int CreateNew(const std::filesystem::path& file, const std::filesystem::path& target,
              const std::string& content) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    TakeGroup(fd, target);
    const bool ok =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    if (::close(fd) != 0 || !ok) {
        const int error = errno ? errno : EIO;
        ::unlink(file.c_str());
        errno = error;
        return -1;
    }
    return 0;
}

}  // namespace

SystemDataFileLock::~SystemDataFileLock() { Unlock(); }

LockResult SystemDataFileLock::TryLock(const std::filesystem::path& dataFile,
                                       std::u16string_view computer, std::u16string& said) {
    if (lockFd >= 0) return LockResult::Taken;
    said.clear();
    const std::filesystem::path target = LinkTarget(dataFile);
    // A file that LibreOffice has open is written by it when the user saves there.
    for (const std::filesystem::path& office : {OfficeLockOf(target), OfficeLockOf(dataFile)})
        if (const std::optional<std::string> bytes = ReadWholeFile(office)) {
            said = PersonFromOfficeLock(*bytes);
            return LockResult::OpenInOffice;
        }

    const std::filesystem::path file = LockFileOf(dataFile);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0)
        TakeGroup(fd, target);
    else if (errno == EEXIST)
        fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        said = Failure(file, errno);
        return LockResult::Failed;
    }
    if (!SetLock(fd, F_WRLCK)) {
        const int error = errno;
        const bool held = error == EACCES || error == EAGAIN;
        ::close(fd);
        if (!held) {
            said = Failure(file, error);
            return LockResult::Failed;
        }
        // The holder's line, read without a descriptor of our own left open.
        const std::optional<std::string> bytes = ReadWholeFile(file);
        said = HolderFromLockFile(bytes ? *bytes : std::string());
        return LockResult::HeldElsewhere;
    }

    // The second lock file, made only when it does not exist: the lock that holds between two
    // mounts of one share too.
    const std::filesystem::path saving = SavingFileOf(dataFile);
    const long long now = static_cast<long long>(::time(nullptr));
    const std::string content =
        LockFileContent(computer, UserName(), static_cast<long>(::getpid()), now);
    std::u16string tookOver;
    for (int tries = 0;; ++tries) {
        if (CreateNew(saving, target, content) == 0) break;
        const int error = errno;
        if (error != EEXIST) {
            ::close(fd);
            said = Failure(saving, error);
            return LockResult::Failed;
        }
        const std::optional<std::string> bytes = ReadWholeFile(saving);
        if (!bytes) {
            ::close(fd);
            said = Failure(saving, FolderExists(saving) ? EISDIR : EACCES);
            return LockResult::Failed;
        }
        const std::vector<std::u16string> parts = LockFileFields(*bytes);
        const long pid = parts.size() >= 3 ? std::atol(ToUtf8(parts[2]).c_str()) : 0;
        const bool gone = parts.size() >= 3 && parts[0] == computer && !ProcessAlive(pid);
        long long written = parts.size() == 4 ? std::atoll(ToUtf8(parts[3]).c_str()) : 0;
        struct stat st {};
        if (written <= 0 && ::stat(saving.c_str(), &st) == 0) written = st.st_mtime;
        const bool old = written > 0 && now - written > kStaleSeconds;
        if ((!gone && !old) || tries > 0) {
            ::close(fd);
            said = HolderFromLockFile(*bytes);
            return LockResult::HeldElsewhere;
        }
        tookOver =
            HolderFromLockFile(*bytes) +
            (gone ? u"が残したロックファイルを、そのプロセスが終了しているため引き継ぎました。"
                  : u"が残したロックファイルを、" + ToU16(static_cast<int>(kStaleSeconds / 60)) +
                        u"分より前のものであるため引き継ぎました。") +
            u"\n" + PathText(saving);
        ::unlink(saving.c_str());
    }
    said = tookOver;
    ownerFile = saving;
    ownerContent = content;
    const std::string line = LockFileContent(computer, UserName(), static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size())) {
        // The holder's name is only for messages; the lock holds without it.
    }
    lockFd = fd;
    return LockResult::Taken;
}

void SystemDataFileLock::Unlock() {
    if (lockFd < 0) return;
    // The second lock file goes, unless another window took it over meanwhile.
    if (const std::optional<std::string> bytes = ReadWholeFile(ownerFile);
        bytes && *bytes == ownerContent)
        ::unlink(ownerFile.c_str());
    ownerFile.clear();
    // The name goes with the lock, so that nobody is named who holds nothing.
    if (::ftruncate(lockFd, 0) != 0) {
    }
    ::close(lockFd);  // closing releases the record lock
    lockFd = -1;
}

}  // namespace zl
