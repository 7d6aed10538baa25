#include "platform/FileCompare.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// A file of the expected size is compared through a read-only map, without copying it. Another
// program may cut the file short meanwhile, which turns the access past its new end into
// SIGBUS: that is caught for the comparing thread and reported as a difference.
thread_local sigjmp_buf* cutShort = nullptr;

void OnBusError(int signal) {
    if (cutShort) siglongjmp(*cutShort, 1);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Same or Different; Unreadable when the file cannot be mapped.
FileMatch CompareMapped(int fd, std::string_view expected) {
    if (expected.empty()) return FileMatch::Same;
    void* map = ::mmap(nullptr, expected.size(), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) return FileMatch::Unreadable;
    struct sigaction handler {
    }, previous{};
    handler.sa_handler = OnBusError;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, &previous);
    sigjmp_buf jump;
    volatile FileMatch result = FileMatch::Different;
    if (sigsetjmp(jump, 1) == 0) {
        cutShort = &jump;
        result = std::memcmp(map, expected.data(), expected.size()) == 0 ? FileMatch::Same
                                                                         : FileMatch::Different;
    }
    cutShort = nullptr;
    ::sigaction(SIGBUS, &previous, nullptr);
    ::munmap(map, expected.size());
    return result;
}

}  // namespace

FileMatch CompareFile(const std::filesystem::path& path, std::string_view expected,
                      std::string& current) {
    current.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileMatch::Missing : FileMatch::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileMatch::Unreadable;
    }
    if (static_cast<std::uint64_t>(st.st_size) == expected.size()) {
        const FileMatch mapped = CompareMapped(fd, expected);
        if (mapped == FileMatch::Same) {
            ::close(fd);
            return FileMatch::Same;
        }
        if (mapped == FileMatch::Different && ::lseek(fd, 0, SEEK_SET) != 0) {
            ::close(fd);
            return FileMatch::Unreadable;
        }
        // Different: the reads below take the file's bytes; unmappable: they compare too.
    }
    // The size reported may already be out of date; the bytes decide.
    std::size_t same = 0;  // the leading bytes that agree
    static constexpr std::size_t kBlock = 1 << 18;
    std::string block(kBlock, '\0');
    FileMatch result = FileMatch::Same;
    if (static_cast<std::uint64_t>(st.st_size) != expected.size()) result = FileMatch::Different;
    while (result == FileMatch::Same) {
        const ssize_t n = ReadSome(fd, block.data(), kBlock);
        if (n < 0) {
            ::close(fd);
            return FileMatch::Unreadable;
        }
        const auto got = static_cast<std::size_t>(n);
        if (got == 0) {
            if (same != expected.size()) result = FileMatch::Different;
            break;
        }
        if (got > expected.size() - same ||
            std::memcmp(block.data(), expected.data() + same, got) != 0) {
            // The agreeing part comes from `expected`, the rest from the file.
            current.reserve(static_cast<std::size_t>(st.st_size) + kBlock);
            current.assign(expected.substr(0, same));
            current.append(block.data(), got);
            result = FileMatch::Different;
            break;
        }
        same += got;
    }
    if (result == FileMatch::Different) {
        if (current.empty() && same == 0)
            current.reserve(static_cast<std::size_t>(st.st_size));
        else if (current.empty())
            current.assign(expected.substr(0, same));
        while (true) {
            const ssize_t n = ReadSome(fd, block.data(), kBlock);
            if (n < 0) {
                ::close(fd);
                current.clear();
                return FileMatch::Unreadable;
            }
            if (n == 0) break;
            current.append(block.data(), static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

FileSignature SignatureOf(const std::filesystem::path& path) {
    struct stat st {};
    FileSignature s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

}  // namespace zl
