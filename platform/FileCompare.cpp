// Whether a file still holds the bytes last read or written: a streamed digest of its content.
#include "platform/FileCompare.h"

#include <fstream>
#include <system_error>

namespace zl {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;

// Reads up to `size` bytes; the count read, less only at the end of the file; -1 on an error.
long long ReadSome(std::ifstream& in, char* into, std::size_t size) {
    in.read(into, static_cast<std::streamsize>(size));
    if (in.bad()) return -1;
    return static_cast<long long>(in.gcount());
}

// Digests the file a block at a time, holding no copy of it: Same or Different, Unreadable on
// a read error.
FileMatch CompareStreamed(std::ifstream& in, const Digest& expected) {
    std::string block(kBlock, '\0');
    Digester digester;
    while (true) {
        const long long n = ReadSome(in, block.data(), block.size());
        if (n < 0) return FileMatch::Unreadable;
        digester.Add({block.data(), static_cast<std::size_t>(n)});
        if (static_cast<std::size_t>(n) < block.size()) break;
    }
    return digester.Result() == expected ? FileMatch::Same : FileMatch::Different;
}

// The file's bytes from its start; false on a read error.
bool ReadAll(std::ifstream& in, std::size_t sizeHint, std::string& into) {
    into.clear();
    in.clear();
    if (!in.seekg(0)) return false;
    // Read straight into the text: no second copy of a large file.
    into.resize(sizeHint + 1);
    std::size_t got = 0;
    while (true) {
        if (got == into.size()) into.resize(into.size() + kBlock);
        const long long n = ReadSome(in, into.data() + got, into.size() - got);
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


FileMatch CompareFile(const std::filesystem::path& path, const Digest& expected,
                      std::string& current, FileSignature* looked) {
    current.clear();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileMatch::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return FileMatch::Unreadable;
    // The signature as the file is opened, before its bytes are read.
    const FileSignature signature = SignatureOf(path);
    if (looked) *looked = signature;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (!in || ec)
        return std::filesystem::exists(path, ec) ? FileMatch::Unreadable : FileMatch::Missing;
    FileMatch result = size == expected.size ? CompareStreamed(in, expected) : FileMatch::Different;
    // Different: the bytes are read and digested, since the size reported may have been out of
    // date.
    if (result != FileMatch::Same)
        result = !ReadAll(in, static_cast<std::size_t>(size), current) ? FileMatch::Unreadable
                 : DigestOf(current) == expected                       ? FileMatch::Same
                                                                       : FileMatch::Different;
    if (result == FileMatch::Same) current.clear();
    return result;
}

}  // namespace zl
