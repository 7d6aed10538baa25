// Whether a file still holds the bytes the program last read or wrote: compared byte for byte,
// since another program may rewrite it within the same second, keep its size or set its time
// back. And a cheap signature of the file for frequent looks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zl {

enum class FileMatch { Same, Different, Missing, Unreadable };

// Compares the file's bytes with `expected`, reading it in blocks and keeping no copy while they
// agree. When they differ, `current` receives the file's whole bytes.
FileMatch CompareFile(const std::filesystem::path& path, std::string_view expected,
                      std::string& current);

// What the file system tells about a file without reading it. Two equal signatures do not
// prove the content equal; a different one shows a change.
struct FileSignature {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileSignature&) const = default;
};
FileSignature SignatureOf(const std::filesystem::path& path);

}  // namespace zl
