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

constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t Load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// One word into one lane: a bijection of the lane for a fixed word and of the word for a fixed
// lane, so a single changed word always changes its lane.
constexpr std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return Rotl(lane + word * kP2, 31) * kP1;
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
    for (int i = 0; i < 8; ++i) lanes_[i] = kP5 * static_cast<std::uint64_t>(2 * i + 1) + kP4;
}

void Digester::Block(const unsigned char* block) {
    for (int i = 0; i < 8; ++i) lanes_[i] = Round(lanes_[i], Load64(block + 8 * i));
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
        Block(pending_);
        pendingSize_ = 0;
    }
    for (; n >= kBlock; p += kBlock, n -= kBlock) Block(p);
    std::memcpy(pending_, p, n);
    pendingSize_ = n;
}

Digest Digester::Result() const {
    std::uint64_t lanes[8];
    std::memcpy(lanes, lanes_, sizeof lanes);
    if (pendingSize_ > 0) {
        // The last part block, padded with zeros; the size folded in below tells it apart from
        // bytes that end in zeros.
        unsigned char last[kBlock] = {};
        std::memcpy(last, pending_, pendingSize_);
        for (int i = 0; i < 8; ++i) lanes[i] = Round(lanes[i], Load64(last + 8 * i));
    }
    // Two halves from the lanes in different orders and rotations.
    std::uint64_t low = size_ * kP5 ^ kP3, high = Rotl(size_, 29) * kP4 ^ kP1;
    for (int i = 0; i < 8; ++i) {
        low = Round(low, lanes[i]);
        high = Round(high, Rotl(lanes[7 - i], 17 + i));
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
