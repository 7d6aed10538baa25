/*
 * Inflates a raw deflate stream (negative window bits, no zlib header) into a buffer of exactly
 * the declared size, in a single inflate call.
 */
#include "ui/ZlibInflater.h"

#include <zlib.h>

#include <limits>

namespace zl {

std::optional<std::string> ZlibInflater::Inflate(std::string_view deflated, std::size_t size) {
    // A member larger than the zip format's own limit is not believed.
    if (size > std::numeric_limits<uInt>::max() ||
        deflated.size() > std::numeric_limits<uInt>::max())
        return std::nullopt;
    // An empty member needs no stream, so it is returned directly.
    if (size == 0) return std::string();
    std::string out(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(size);
    const int result = inflate(&z, Z_FINISH);
    // Output that stops short of size, or that does not end the stream once the buffer is full, is
    // rejected.
    const bool whole = result == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace zl
