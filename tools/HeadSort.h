// Records of the first bytes of collation keys ("heads"), and the sorts that order them by those
// bytes; used by the roster's sort.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace zl::heads {

// The heads of collation keys as big-endian numbers, so that comparing the numbers compares the
// bytes; a key that ends within a head is padded with zero bytes, which no key byte equals, so
// a shorter key that is a prefix of another still sorts first. A record holds the `N` words of
// its heads and the number of its line, and a number the sort gives it (what it stands for).
template <std::size_t N>
struct Heads {
    static constexpr std::size_t kWords = N;
    std::array<std::uint64_t, N> words;
    std::uint32_t line;
    std::uint32_t group;  // in the padding behind the line: free for the sort's use
};
static_assert(std::is_trivially_copyable_v<Heads<1>>);

// Runs shorter than this are sorted by comparison.
inline constexpr std::ptrdiff_t kRadixSmallRun = 48;

// By the words, then by line: equal heads keep their old order.
template <std::size_t N>
bool HeadLess(const Heads<N>& a, const Heads<N>& b) {
    if (a.words != b.words) return a.words < b.words;
    return a.line < b.line;
}

// The first byte from `depth` on that not all the records share, or 8 * kWords when they share
// them all: a word at a time, each read once.
template <class H>
std::size_t FirstUnsharedByte(const H* first, const H* last, std::size_t depth) {
    for (; depth < 8 * H::kWords; depth = (depth / 8 + 1) * 8) {
        const std::size_t w = depth / 8;
        std::uint64_t diff = 0;
        for (const H* h = first + 1; h != last; ++h) diff |= h->words[w] ^ first->words[w];
        diff &= ~std::uint64_t{0} >> (8 * (depth % 8));
        if (diff != 0) return w * 8 + static_cast<std::size_t>(std::countl_zero(diff)) / 8;
    }
    return 8 * H::kWords;
}

// Orders the records as HeadLess does, in time linear in their number for the bulk of the
// work: a most-significant-byte-first radix sort on the words' bytes, in place, skipping words
// and bytes that the whole run shares, and comparison sorts for short runs. In place, because
// a second buffer as large as the records costs as much in fresh pages as a pass; the moves are
// not stable, so a run whose bytes are all equal is put back in line order.
template <class H, class Digit>
void Distribute(H* first, H* last, Digit digit, std::uint32_t* bounds, std::size_t buckets,
                std::size_t deeper);

template <class H>
void RadixSortHeads(H* first, H* last, std::size_t depth = 0) {
    constexpr std::size_t kBytes = 8 * H::kWords;
    const std::ptrdiff_t n = last - first;
    if (n < kRadixSmallRun) {
        std::sort(first, last, HeadLess<H::kWords>);
        return;
    }
    depth = FirstUnsharedByte(first, last, depth);
    if (depth >= kBytes) {
        std::sort(first, last, [](const H& a, const H& b) { return a.line < b.line; });
        return;
    }
    const std::size_t word = depth / 8;
    // Large runs take two bytes a pass, when both lie in one word.
    const bool wide = n >= (std::ptrdiff_t{1} << 16) && depth % 8 != 7;
    const unsigned bits = wide ? 16 : 8;
    const unsigned shift = 64 - bits - 8 * static_cast<unsigned>(depth % 8);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    auto digit = [&](const H& h) { return (h.words[word] >> shift) & mask; };
    if (wide) {
        std::vector<std::uint32_t> bounds(2 * (std::size_t{1} << 16));
        Distribute(first, last, digit, bounds.data(), std::size_t{1} << 16, depth + 2);
    } else {
        std::uint32_t bounds[2 * 256];
        Distribute(first, last, digit, bounds, 256, depth + 1);
    }
}

// Moves each record into the bucket its digit names, the buckets in order of their digits, then
// sorts each bucket from byte `deeper` on. `bounds` has room for twice `buckets` numbers.
template <class H, class Digit>
void Distribute(H* first, H* last, Digit digit, std::uint32_t* bounds, std::size_t buckets,
                std::size_t deeper) {
    std::uint32_t* next = bounds;
    std::uint32_t* end = bounds + buckets;
    std::fill(end, end + buckets, 0);
    for (const H* h = first; h != last; ++h) ++end[digit(*h)];
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        next[b] = sum;
        sum += end[b];
        end[b] = sum;
    }
    // Each record is swapped into the next free place of its bucket until every bucket is full.
    for (std::size_t b = 0; b < buckets; ++b) {
        while (next[b] < end[b]) {
            H& h = first[next[b]];
            for (std::size_t d = digit(h); d != b; d = digit(h)) std::swap(h, first[next[d]++]);
            ++next[b];
        }
    }
    std::uint32_t begin = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        if (end[b] - begin > 1) RadixSortHeads(first + begin, first + end[b], deeper);
        begin = end[b];
    }
}

template <class H>
void RadixSortHeads(std::vector<H>& heads) {
    RadixSortHeads(heads.data(), heads.data() + heads.size());
}

// Sorts runs of records as HeadLess does, when they come in line order: least-significant-byte
// passes over eight bytes of the words at a time. Each pass is stable and linear, so the cost
// grows with the number of records only, and records whose bytes are equal stay in line order.
// The eight bytes sorted on are the first that not all records share; records tied on them are
// sorted on the next eight.
template <class H>
class StableHeadSort {
public:
    void operator()(H* first, H* last, std::size_t depth = 0) {
        constexpr std::size_t kBytes = 8 * H::kWords;
        const auto n = static_cast<std::size_t>(last - first);
        if (n < static_cast<std::size_t>(kRadixSmallRun)) {
            std::sort(first, last, HeadLess<H::kWords>);
            return;
        }
        depth = FirstUnsharedByte(first, last, depth);
        if (depth >= kBytes) return;  // all bytes equal: in line order already
        const std::size_t word = depth / 8;
        const unsigned shift = 8 * static_cast<unsigned>(depth % 8);
        auto eight = [&](const H& h) {
            std::uint64_t k = h.words[word] << shift;
            if (shift != 0 && word + 1 < H::kWords) k |= h.words[word + 1] >> (64 - shift);
            return k;
        };
        keys_.resize(n);
        spare_.resize(n);
        std::uint32_t count[8][256] = {};
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t k = eight(first[i]);
            keys_[i] = {k, static_cast<std::uint32_t>(i)};
            for (unsigned b = 0; b < 8; ++b) ++count[b][(k >> (8 * b)) & 0xFF];
        }
        for (unsigned b = 0; b < 8; ++b) {
            const unsigned at = 8 * b;
            if (count[b][(keys_[0].key >> at) & 0xFF] == n) continue;  // a byte all share
            std::uint32_t next[256];
            std::uint32_t sum = 0;
            for (unsigned d = 0; d < 256; ++d) {
                next[d] = sum;
                sum += count[b][d];
            }
            for (const Key& k : keys_) spare_[next[(k.key >> at) & 0xFF]++] = k;
            keys_.swap(spare_);
        }
        moved_.assign(first, last);
        for (std::size_t i = 0; i < n; ++i) first[i] = moved_[keys_[i].at];
        // Runs tied on the eight bytes: on the next eight.
        for (H* a = first; a != last;) {
            const std::uint64_t k = eight(*a);
            H* b = a + 1;
            while (b != last && eight(*b) == k) ++b;
            if (b - a > 1) (*this)(a, b, (depth + 8));
            a = b;
        }
    }

private:
    struct Key {
        std::uint64_t key;
        std::uint32_t at;
    };
    std::vector<Key> keys_, spare_;
    std::vector<H> moved_;
};

// Calls f(first, last) for every run of two or more records whose words `from` to `to` are
// equal.
template <class It, class F>
void ForEachTie(It first, It last, std::size_t from, std::size_t to, F f) {
    auto equal = [&](const auto& a, const auto& b) {
        for (std::size_t w = from; w < to; ++w)
            if (a.words[w] != b.words[w]) return false;
        return true;
    };
    while (first != last) {
        auto end = first + 1;
        while (end != last && equal(*end, *first)) ++end;
        if (end - first > 1) f(first, end);
        first = end;
    }
}

}  // namespace zl::heads
