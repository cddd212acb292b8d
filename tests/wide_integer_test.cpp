// SPDX-License-Identifier: GPL-2.0-or-later
// The engine's two-word 128-bit integers against the compiler's own where it
// has one, and the portable products and quotients against the ones in use:
// random words, and words at the carries' edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "wide_integer.h"

using ringcore::Unsigned128;

namespace {

// Checks 128-bit arithmetic by comparing two ways of computing each result over many operands.
// Every test draws first on the table of edge words, taking the loop index apart to choose
// entries, and then on a generator of its own. Products and quotients are compared between the
// portable and the used routines; where the compiler has a 128-bit type, that type gives the
// expected value for the other operations. The seeds are fixed, so a failure comes back on the
// next run.
std::vector<std::uint64_t> edgeWords() {
    std::vector<std::uint64_t> words = {0,
                                        1,
                                        2,
                                        0xFFFFFFFFU,
                                        0x100000000U,
                                        0x7FFFFFFFFFFFFFFFU,
                                        0x8000000000000000U,
                                        0x8000000000000001U,
                                        ~std::uint64_t{0},
                                        ~std::uint64_t{0} - 1};
    std::mt19937_64 random(17);
    // 22 random words bring the table to 32 entries, which the tests' divisors of 32 and 1024 rely
    // on to reach every combination.
    for (int i = 0; i < 22; ++i) {
        words.push_back(random());
    }
    return words;
}

TEST(WideInteger, PortableProductsAreTheProducts) {
    const std::vector<std::uint64_t> edges = edgeWords();
    std::mt19937_64 random(19);
    for (int i = 0; i < 1000000; ++i) {
        // The first 1024 rounds are all 32 x 32 pairs of edge words: i = 70 takes entry 6 for a
        // and entry 2 for b.
        const std::uint64_t a = i < 1024 ? edges[static_cast<std::size_t>(i) % edges.size()] : random();
        const std::uint64_t b = i < 1024 ? edges[static_cast<std::size_t>(i / 32) % edges.size()] : random();
        ASSERT_EQ(ringcore::portableProduct(a, b), ringcore::product(a, b)) << a << " x " << b;
        // The high-word routine is tried with a 32-bit first factor, the low half of a, and must
        // also agree with the high word of the full product.
        const auto a32 = static_cast<std::uint32_t>(a);
        ASSERT_EQ(ringcore::portableProductHigh(a32, b), ringcore::productHigh(a32, b)) << a32 << " x " << b;
        ASSERT_EQ(ringcore::productHigh(a32, b), ringcore::product(a32, b).high) << a32 << " x " << b;
    }
}

// Quotients of n by d with d's top bit set and n.high < d, as the
// extended division takes them; each checked by multiplying back.
TEST(WideInteger, PortableQuotientsAreTheQuotients) {
    const std::vector<std::uint64_t> edges = edgeWords();
    std::mt19937_64 random(29);
    constexpr std::uint64_t top = std::uint64_t{1} << 63U;
    for (int i = 0; i < 1000000; ++i) {
        // 32768 is 32 x 32 x 32, one round for each choice of divisor, high word and low word.
        const bool edge = i < 32768;
        const std::uint64_t d = (edge ? edges[static_cast<std::size_t>(i) % edges.size()] : random()) | top;
        std::uint64_t high = edge ? edges[static_cast<std::size_t>(i / 32) % edges.size()] : random();
        // The quotient fits in one word only if the high word is below d. Even rounds take the
        // largest high word allowed, d - 1; odd rounds subtract d once, which is enough because d
        // is at least 2^63.
        if (high >= d) {
            high = i % 2 == 0 ? d - 1 : high - d;
        }
        const Unsigned128 n{high, edge ? edges[static_cast<std::size_t>(i / 1024) % edges.size()] : random()};
        std::uint64_t remainder = 0;
        std::uint64_t portableRemainder = 0;
        const std::uint64_t q = ringcore::quotient(n, d, remainder);
        ASSERT_EQ(ringcore::portableQuotient(n, d, portableRemainder), q) << n.high << ":" << n.low << " / " << d;
        ASSERT_EQ(portableRemainder, remainder) << n.high << ":" << n.low << " / " << d;
        ASSERT_LT(remainder, d);
        // With the remainder below d, this equation has only one solution, so it proves the
        // quotient even if both routines were wrong alike.
        ASSERT_EQ(ringcore::product(q, d) + Unsigned128{remainder}, n) << n.high << ":" << n.low << " / " << d;
    }
}

#ifdef __SIZEOF_INT128__
__extension__ using Native = unsigned __int128;

Native native(Unsigned128 v) {
    return (static_cast<Native>(v.high) << 64U) | v.low;
}

TEST(WideInteger, ArithmeticIsTheCompilersOwn) {
    const std::vector<std::uint64_t> edges = edgeWords();
    std::mt19937_64 random(23);
    for (int i = 0; i < 200000; ++i) {
        const auto pick = [&](int k) {
            // Overlapping five-bit windows of the index pick the four words: i = 100 takes entries
            // 4, 25, 6 and 1. This samples the combinations rather than covering them all.
            return i < 4096 ? edges[static_cast<std::size_t>(i >> k) % edges.size()] : random();
        };
        const Unsigned128 a{pick(0), pick(2)};
        const Unsigned128 b{pick(4), pick(6)};
        const Native na = native(a);
        const Native nb = native(b);
        // The native type is unsigned and wraps modulo 2^128, so a lost top carry or borrow is
        // expected on both sides.
        ASSERT_EQ(native(a + b), na + nb);
        ASSERT_EQ(native(a - b), na - nb);
        ASSERT_EQ(native(a & b), na & nb);
        ASSERT_EQ(native(a | b), na | nb);
        ASSERT_EQ(a < b, na < nb);
        ASSERT_EQ(a == b, na == nb);
        ASSERT_EQ(native(ringcore::product(a.low, b.high)), static_cast<Native>(a.low) * b.high);
        // Counts run from 0 to 127, as shifting the native type by 128 is undefined.
        const int n = static_cast<int>(random() % 128);
        ASSERT_EQ(native(a << n), na << static_cast<unsigned>(n)) << n;
        ASSERT_EQ(native(a >> n), na >> static_cast<unsigned>(n)) << n;
        ASSERT_EQ(native(ringcore::lowBits(n)), (Native{1} << static_cast<unsigned>(n)) - 1) << n;
        // The length is the position of the highest set bit, counted from 1, and 0 for zero. For a
        // = 5 the low word has 61 leading zeros, so 128 - (64 + 61) = 3.
        const int length = na == 0 ? 0 : 128 - (a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low));
        ASSERT_EQ(ringcore::bitLength(a), length);
        const ringcore::Signed128 s(static_cast<std::int64_t>(a.low));
        __extension__ using SignedNative = __int128;
        // Widening through the signed types copies the sign into the high word: -1 becomes 128 one
        // bits.
        const auto expected = static_cast<Native>(static_cast<SignedNative>(static_cast<std::int64_t>(a.low)));
        ASSERT_EQ(native(s.bits), expected);
        ASSERT_EQ(s.negative(), static_cast<std::int64_t>(a.low) < 0);
        // Negating in the unsigned type also works for the smallest 64-bit value, whose magnitude
        // 2^63 has no positive 64-bit form.
        ASSERT_EQ(native(s.magnitude()), s.negative() ? Native{0} - expected : expected);
    }
}
#endif

}  // namespace
