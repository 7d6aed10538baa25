// A 128-bit digest of bytes, for noticing that a file changed without keeping its bytes: fast
// (four independent lanes over 64-byte blocks, one 64 x 64-bit multiply per 16 bytes, at
// about memory speed), not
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
    static constexpr int kLanes = 4;
    std::uint64_t lanes_[kLanes];
    unsigned char pending_[kBlock];
    std::size_t pendingSize_ = 0;
    std::uint64_t size_ = 0;
    void Blocks(const unsigned char* p, std::size_t count);
};

Digest DigestOf(std::string_view bytes);

}  // namespace zl
