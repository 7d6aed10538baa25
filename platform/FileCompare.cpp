#include "platform/FileCompare.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zl {

namespace {

// Reads up to `size` bytes; the count read (less only at the end of the file), -1 on an error.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// A file of the expected size is digested through a read-only map, without copying it. Another
// program may cut the file short meanwhile, which turns the access past its new end into
// SIGBUS: that is caught for the digesting thread and reported as a difference.
thread_local sigjmp_buf* cutShort = nullptr;

void OnBusError(int signal) {
    if (cutShort) siglongjmp(*cutShort, 1);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Same or Different; Unreadable when the file cannot be mapped.
FileMatch CompareMapped(int fd, const Digest& expected) {
    if (expected.size == 0)
        return DigestOf({}) == expected ? FileMatch::Same : FileMatch::Different;
    const auto size = static_cast<std::size_t>(expected.size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) return FileMatch::Unreadable;
    ::madvise(map, size, MADV_SEQUENTIAL);
    struct sigaction handler {
    }, previous{};
    handler.sa_handler = OnBusError;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, &previous);
    sigjmp_buf jump;
    volatile FileMatch result = FileMatch::Different;
    if (sigsetjmp(jump, 1) == 0) {
        cutShort = &jump;
        // A part at a time, each part's pages let go once digested: the look holds a few
        // megabytes of the file, not all of it, beside what the window holds.
        static constexpr std::size_t kPart = std::size_t{8} << 20;
        Digester digester;
        auto* bytes = static_cast<char*>(map);
        for (std::size_t at = 0; at < size; at += kPart) {
            const std::size_t part = std::min(kPart, size - at);
            digester.Add({bytes + at, part});
            ::madvise(bytes + at, part, MADV_DONTNEED);
        }
        result = digester.Result() == expected ? FileMatch::Same : FileMatch::Different;
    }
    cutShort = nullptr;
    ::sigaction(SIGBUS, &previous, nullptr);
    ::munmap(map, size);
    return result;
}

// The file's bytes from its start; false on a read error.
bool ReadAll(int fd, std::size_t sizeHint, std::string& into) {
    into.clear();
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    static constexpr std::size_t kBlock = 1 << 18;
    // Read straight into the text: no second copy of a large file.
    into.resize(sizeHint + 1);
    std::size_t got = 0;
    while (true) {
        if (got == into.size()) into.resize(into.size() + kBlock);
        const ssize_t n = ReadSome(fd, into.data() + got, into.size() - got);
        if (n < 0) {
            into.clear();
            return false;
        }
        got += static_cast<std::size_t>(n);
        if (got < into.size()) break;  // short read: the end of the file
    }
    into.resize(got);
    return true;
}

}  // namespace

namespace {

FileSignature SignatureFrom(const struct stat& st) {
    FileSignature s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

}  // namespace

FileMatch CompareFile(const std::filesystem::path& path, const Digest& expected,
                      std::string& current, FileSignature* looked) {
    current.clear();
    if (looked) *looked = FileSignature();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileMatch::Missing : FileMatch::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileMatch::Unreadable;
    }
    if (looked) *looked = SignatureFrom(st);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    FileMatch result = size == expected.size ? CompareMapped(fd, expected) : FileMatch::Different;
    // Different, or no map (a file system without one): the bytes are read and digested, since
    // the size reported may have been out of date.
    if (result != FileMatch::Same)
        result = !ReadAll(fd, static_cast<std::size_t>(size), current) ? FileMatch::Unreadable
                 : DigestOf(current) == expected                       ? FileMatch::Same
                                                                       : FileMatch::Different;
    ::close(fd);
    if (result == FileMatch::Same) current.clear();
    return result;
}

FileSignature SignatureOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return SignatureFrom(st);
}

}  // namespace zl
