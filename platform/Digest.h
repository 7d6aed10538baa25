// A 128-bit digest of bytes, for noticing that a file changed without keeping its bytes: fast
// (eight independent multiply-rotate lanes over 64-byte blocks, at about memory speed), not
// cryptographic. It guards against accidents, not against someone forging a collision.
#pragma once

#include <cstdint>
#include <string_view>

namespace zl {

struct Digest {
    std::uint64_t size = 0;  // the bytes' count, compared as well
    std::uint64_t low = 0, high = 0;
    bool operator==(const Digest&) const = default;
};

// Digests bytes given in pieces; the result depends only on the bytes joined, not on how they
// were cut.
class Digester {
public:
    Digester();
    void Add(std::string_view bytes);
    Digest Result() const;

private:
    static constexpr std::size_t kBlock = 64;
    std::uint64_t lanes_[8];
    unsigned char pending_[kBlock];
    std::size_t pendingSize_ = 0;
    std::uint64_t size_ = 0;
    void Block(const unsigned char* block);
};

Digest DigestOf(std::string_view bytes);

}  // namespace zl
