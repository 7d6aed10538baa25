#include "platform/Digest.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zl {

namespace {

// Odd 64-bit constants with well-spread bits.
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kP5 = 0x27D4EB2F165667C5ULL;

constexpr std::uint64_t kKeys[8] = {
    0xBE4BA423396CFEB8ULL, 0x1CAD21F72C81017CULL, 0xDB979083E96DD4DEULL, 0x1F67B3B7A4A44072ULL,
    0x78E5C0CC4EE679CBULL, 0x2172FFCC7DD05A82ULL, 0x8E2443F7744608B8ULL, 0x4C263A81E69035E0ULL,
};

constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// The finishing step: a bijection of the lane for a fixed word and of the word for a fixed lane.
constexpr std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return Rotl(lane + word * kP2, 31) * kP1;
}

// The 64-bit halves of the 128-bit product, folded: one multiply for two words.
std::uint64_t FoldedProduct(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
}

// Sixteen bytes into one lane. The first word enters through the product and as it is, the
// second through the product and, rotated, into the lane's rotation, so that no word's change
// is lost even where the product's other factor is zero.
std::uint64_t Stir(std::uint64_t lane, std::uint64_t w0, std::uint64_t w1, std::uint64_t k0,
                   std::uint64_t k1) {
    return Rotl(lane + FoldedProduct(w0 ^ k0, w1 ^ k1) + w0, 29) ^ Rotl(w1, 17);
}

constexpr std::uint64_t Avalanche(std::uint64_t h) {
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

}  // namespace

Digester::Digester() {
    for (int i = 0; i < kLanes; ++i) lanes_[i] = kP5 * static_cast<std::uint64_t>(2 * i + 1) + kP4;
}

void Digester::Blocks(const unsigned char* p, std::size_t count) {
    // The lanes in locals: stores through `this` could alias the bytes and stall the loop.
    std::uint64_t l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3];
    for (; count > 0; --count, p += kBlock) {
        l0 = Stir(l0, Load64(p), Load64(p + 8), kKeys[0], kKeys[1]);
        l1 = Stir(l1, Load64(p + 16), Load64(p + 24), kKeys[2], kKeys[3]);
        l2 = Stir(l2, Load64(p + 32), Load64(p + 40), kKeys[4], kKeys[5]);
        l3 = Stir(l3, Load64(p + 48), Load64(p + 56), kKeys[6], kKeys[7]);
    }
    lanes_[0] = l0;
    lanes_[1] = l1;
    lanes_[2] = l2;
    lanes_[3] = l3;
}

void Digester::Add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    size_ += n;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(n, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        n -= take;
        if (pendingSize_ < kBlock) return;
        Blocks(pending_, 1);
        pendingSize_ = 0;
    }
    Blocks(p, n / kBlock);
    p += n / kBlock * kBlock;
    n %= kBlock;
    std::memcpy(pending_, p, n);
    pendingSize_ = n;
}

Digest Digester::Result() const {
    Digester last = *this;
    if (pendingSize_ > 0) {
        // The last part block, padded with zeros; the size folded in below tells it apart from
        // bytes that end in zeros.
        std::memset(last.pending_ + pendingSize_, 0, kBlock - pendingSize_);
        last.Blocks(last.pending_, 1);
    }
    const std::uint64_t* lanes = last.lanes_;
    // Two halves from the lanes in different orders and rotations.
    std::uint64_t low = size_ * kP5 ^ kP3, high = Rotl(size_, 29) * kP4 ^ kP1;
    for (int i = 0; i < kLanes; ++i) {
        low = Round(low, lanes[i]);
        high = Round(high, Rotl(lanes[kLanes - 1 - i], 17 + i));
    }
    Digest d;
    d.size = size_;
    d.low = Avalanche(low ^ Rotl(high, 23));
    d.high = Avalanche(high + low * kP3);
    return d;
}

Digest DigestOf(std::string_view bytes) {
    Digester d;
    d.Add(bytes);
    return d.Result();
}

}  // namespace zl
