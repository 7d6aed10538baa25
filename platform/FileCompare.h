// Whether a file still holds the bytes the program last read or wrote: compared by the digest
// of its whole content, since another program may rewrite it within the same second, keep its
// size or set its time back. And a cheap signature of the file for frequent looks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Digest.h"

namespace zl {

// What the file system tells about a file without reading it. Two equal signatures do not
// prove the content equal; a different one shows a change.
struct FileSignature {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileSignature&) const = default;
};
enum class FileMatch { Same, Different, Missing, Unreadable };

// Compares the digest of the file's bytes with `expected`, reading it a block at a time and
// keeping no copy while they agree. When they differ, `current` receives the file's whole bytes.
// With `looked`, the file's signature as it was opened, before its bytes were read.
FileMatch CompareFile(const std::filesystem::path& path, const Digest& expected,
                      std::string& current, FileSignature* looked = nullptr);

// posix/FileCompare.cpp, windows/FileCompare.cpp.
FileSignature SignatureOf(const std::filesystem::path& path);

}  // namespace zl
