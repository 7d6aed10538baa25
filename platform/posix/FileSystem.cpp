// File access on POSIX systems.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/TextUtil.h"

namespace zl {

namespace {

// Writes all bytes, resuming after partial writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path stands for: symbolic links followed to their last target, which need not
// exist yet. A loop of links gives up and takes the path as it is.
std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) return p;
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return path;
}

// The process's file creation mask, read without changing it (umask() can only read it by
// setting it, which would race with files created meanwhile on other threads).
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Copies a regular file to a new name (which must not exist), flushed to disk.
bool CopyNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::optional<std::string> bytes = ReadWholeFile(from);
    if (!bytes) return false;
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, *bytes);
    ok = ok && ::fchmod(fd, NewFileMode()) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// Creates and opens the temporary file for `target`, closed on exec; its descriptor, or -1.
int OpenTempFile(const std::filesystem::path& target, std::filesystem::path& temp) {
    std::string name = TempFilePattern(target).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    // mkostemp makes the file for its owner only; it is made as any new file would be, so
    // that the finished file can be used by the others who share the folder.
    if (::fchmod(fd, NewFileMode()) != 0) {
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
    }
    temp = name;
    return fd;
}

}  // namespace

unsigned NewFileMode() { return 0666 & ~CurrentUmask(); }

bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

std::filesystem::path PathFromText(std::u16string_view text) {
    return std::filesystem::path(ToUtf8(text));
}

std::u16string PathText(const std::filesystem::path& path) { return FromUtf8(path.string()); }

std::string CRuntimePath(const std::filesystem::path& path) { return path.string(); }

std::filesystem::path LinkTarget(const std::filesystem::path& path) { return ResolveLinks(path); }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;  // a folder, or a read error
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool CreateTempFile(const std::filesystem::path& target, std::filesystem::path& temp) {
    const int fd = OpenTempFile(target, temp);
    return fd >= 0 && ::close(fd) == 0;
}

bool SyncFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& target) {
    return ::rename(from.c_str(), target.c_str()) == 0 && SyncFolder(target.parent_path());
}

MoveResult MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    // link() never replaces an existing file.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        SyncFolder(to.parent_path());
        return MoveResult::Moved;
    }
    if (errno == EEXIST) return MoveResult::Taken;
    // A file system without hard links: rename onto a name that is free now.
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return MoveResult::Taken;
    if (::rename(from.c_str(), to.c_str()) != 0) return MoveResult::Failed;
    SyncFolder(to.parent_path());
    return MoveResult::Moved;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path& keepOldAs,
                           const std::function<bool()>& beforeRename) {
    // A linked file is replaced where it lies, so that the link stays.
    const std::filesystem::path target = ResolveLinks(path);
    const std::filesystem::path folder = target.parent_path();
    std::filesystem::path temp;
    int fd = OpenTempFile(target, temp);
    if (fd < 0) return false;
    // The new file takes the old one's owner and group where the process may set them, then
    // its permissions (a change of owner clears set-id bits), so that everyone who could use the
    // old file can use the new one; a new file is made as the umask allows (OpenTempFile).
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    // Something other than a file in its place (a folder) can only be moved aside whole.
    const bool oldIsFile = hadOld && S_ISREG(old.st_mode);
    bool ok = WriteAll(fd, bytes);
    if (ok && oldIsFile && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be set by this process: the new file stays its own.
    }
    ok = ok && (!oldIsFile || ::fchmod(fd, old.st_mode & 07777) == 0);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // The last look at the old file comes before it is kept aside, which changes it.
    ok = ok && (!beforeRename || beforeRename());
    // Only a complete new file lets the old one be kept aside and replaced.
    bool kept = false, moved = false;
    if (ok && !keepOldAs.empty() && hadOld) {
        if (oldIsFile)
            kept = ::link(target.c_str(), keepOldAs.c_str()) == 0 || CopyNewFile(target, keepOldAs);
        else
            kept = moved = ::rename(target.c_str(), keepOldAs.c_str()) == 0;
        ok = kept && SyncFolder(keepOldAs.parent_path());
    }
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        // What was moved aside goes back; a kept copy goes.
        if (moved)
            ::rename(keepOldAs.c_str(), target.c_str());
        else if (kept)
            ::unlink(keepOldAs.c_str());
        return false;
    }
    return SyncFolder(folder);
}

bool OnCachingFileSystem(const std::filesystem::path& folder) {
    constexpr long kFuseMagic = 0x65735546;
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kFuseMagic;
}

bool RefreshCachedAttributes(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && ::chmod(file.c_str(), st.st_mode & 07777) == 0;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

std::optional<DateTime> FileModifiedLocal(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    std::tm local{};
    std::time_t t = st.st_mtime;
    if (!::localtime_r(&t, &local)) return std::nullopt;
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool CreateOneFolder(const std::filesystem::path& path) {
    // As the umask allows, like the files in it: others who share it may write there too.
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    return errno == EEXIST && FolderExists(path);
}

}  // namespace zl
