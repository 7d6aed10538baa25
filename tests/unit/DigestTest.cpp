#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/Digest.h"

namespace zl {
namespace {

std::pair<std::uint64_t, std::uint64_t> Halves(const Digest& d) { return {d.low, d.high}; }

std::string Sample(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
    return s;
}

TEST(DigestTest, EqualBytesGiveEqualDigestsHoweverTheyArePassed) {
    for (std::size_t size : {0, 1, 63, 64, 65, 200, 5000}) {
        SCOPED_TRACE(size);
        const std::string bytes = Sample(size);
        const Digest whole = DigestOf(bytes);
        EXPECT_EQ(whole, DigestOf(std::string(bytes)));
        EXPECT_EQ(whole.size, size);
        // Pieces of every length up to past a block, and across block edges.
        for (std::size_t piece : {1, 3, 63, 64, 65, 130}) {
            Digester d;
            for (std::size_t at = 0; at < size; at += piece)
                d.Add(std::string_view(bytes).substr(at, piece));
            EXPECT_EQ(d.Result(), whole) << "pieces of " << piece;
        }
    }
}

// Every one-bit change of short and long inputs gives a digest of its own: no two of the
// changed inputs, nor the original, share the 128 bits.
TEST(DigestTest, EveryOneBitChangeIsSeen) {
    for (std::size_t size : {1, 8, 63, 64, 65, 127, 128, 129, 1000}) {
        SCOPED_TRACE(size);
        const std::string bytes = Sample(size);
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen{Halves(DigestOf(bytes))};
        for (std::size_t bit = 0; bit < size * 8; ++bit) {
            std::string changed = bytes;
            changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << (bit % 8)));
            EXPECT_TRUE(seen.insert(Halves(DigestOf(changed))).second) << "bit " << bit;
        }
    }
}

// The last block is padded with zeros: bytes that end in zeros, and every length around the
// block size, still differ in the 128 bits themselves (not only in the size beside them).
TEST(DigestTest, LengthsAroundTheBlockSizeDiffer) {
    std::set<std::pair<std::uint64_t, std::uint64_t>> zeros, samples;
    for (std::size_t size = 0; size <= 260; ++size) {
        EXPECT_TRUE(zeros.insert(Halves(DigestOf(std::string(size, '\0')))).second) << size;
        EXPECT_TRUE(samples.insert(Halves(DigestOf(Sample(size)))).second) << size;
    }
}

// Blocks swapped, or one block's change undone by another's, are no same file.
TEST(DigestTest, ReorderedBlocksDiffer) {
    const std::string a(64, 'a'), b(64, 'b');
    EXPECT_NE(DigestOf(a + b), DigestOf(b + a));
    EXPECT_NE(DigestOf(a + a + b), DigestOf(a + b + a));
    std::string shifted = Sample(640);
    EXPECT_NE(DigestOf(shifted), DigestOf(shifted.substr(64) + shifted.substr(0, 64)));
}

}  // namespace
}  // namespace zl
