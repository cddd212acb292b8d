// SPDX-License-Identifier: GPL-2.0-or-later
// The engine's extended reals, bit for bit: a large random sample of every
// operation (with many exact ties), the scale factors and zoom steps of every
// precision case, the label rows and the fixed-point rounding of the real
// path's pixels (extended_real_cases.h). Where long double is the x87's
// extended real each case is compared with it; everywhere the digests of the
// results are compared with those the x87 gave (extended_real_digests.inc).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "extended_real_cases.h"

using ringcore::ExtendedReal;
using ringcore::Signed128;

namespace {

struct StoredDigests {
    std::string_view table;
    std::vector<std::uint64_t> blocks;
};

const StoredDigests storedDigests[] = {
#include "extended_real_digests.inc"
};

template <typename CaseOf, typename X87CaseOf>
void expectTable(const extended_cases::Table& table, CaseOf caseOf, X87CaseOf x87CaseOf) {
    extended_cases::Digests digests;
    for (std::size_t i = 0; i < table.size; ++i) {
        extended_cases::Results results;
        caseOf(i, results);
        if constexpr (extended_cases::haveX87) {
            extended_cases::Results x87;
            x87CaseOf(i, x87);
            ASSERT_TRUE(results == x87) << table.name << ": case " << i << " differs from the x87";
        }
        digests.add(results);
    }
    const std::vector<std::uint64_t> blocks = digests.finish();
    for (const StoredDigests& stored : storedDigests) {
        if (stored.table != table.name) {
            continue;
        }
        ASSERT_EQ(stored.blocks.size(), blocks.size()) << table.name << ": extended_real_digests.inc is out of date";
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            EXPECT_EQ(blocks[k], stored.blocks[k])
                << table.name << ": cases " << k * extended_cases::Digests::blockSize << " to "
                << (k + 1) * extended_cases::Digests::blockSize - 1 << " differ from the x87's"
                << (extended_cases::haveX87 ? " (digests out of date: rerun extended_real_table)" : "");
        }
        return;
    }
    ADD_FAILURE() << table.name << ": no stored digests";
}

using extended_cases::Engine;
using extended_cases::X87;

TEST(ExtendedReal, ArithmeticMatchesTheX87BitForBit) {
    expectTable(extended_cases::arithmetic, extended_cases::arithmeticCase<Engine>,
                extended_cases::arithmeticCase<X87>);
}

TEST(ExtendedReal, ConversionsMatchTheX87) {
    expectTable(extended_cases::conversions, extended_cases::conversionCase<Engine>,
                extended_cases::conversionCase<X87>);
}

TEST(ExtendedReal, ScaleFactorsOfEveryZoom) {
    expectTable(extended_cases::scaleFactors, extended_cases::scaleFactorCase<Engine>,
                extended_cases::scaleFactorCase<X87>);
}

TEST(ExtendedReal, ZoomStepsOfEveryZoom) {
    expectTable(extended_cases::zoomSteps, extended_cases::zoomStepCase<Engine>, extended_cases::zoomStepCase<X87>);
}

TEST(ExtendedReal, LabelRowsOfEveryUnit) {
    expectTable(extended_cases::labelRows, extended_cases::labelRowCase<Engine>, extended_cases::labelRowCase<X87>);
}

TEST(ExtendedReal, FixedPointPixelsRoundLikeExtendedSums) {
    expectTable(extended_cases::fixedPoint, extended_cases::fixedPointCase<Engine>,
                extended_cases::fixedPointCase<X87>);
}

// A sum whose smaller operand loses set bits in the alignment: the lost bits
// must still count (the sticky bit), or a value just above a half rounds as
// the half. 2^63 + (1/2 + 2^-64) is 2^63 + 1, not 2^63.
TEST(ExtendedReal, BitsLostInTheAlignmentStillRound) {
    constexpr std::uint64_t top = std::uint64_t{1} << 63U;
    struct Case {
        std::int32_t distance;  // of the smaller operand's exponent below 2^63's
        bool subtract;
        std::int32_t exponent;  // of the result
        std::uint64_t significand;
    };
    const Case cases[] = {
        {63, false, 0, top + 1},                // 2^63 + 1 + 2^-63
        {64, false, 0, top + 1},                // 2^63 + 1/2 + 2^-64
        {65, false, 0, top},                    // 2^63 + 1/4 + 2^-65
        {66, false, 0, top},                    // 2^63 + 1/8 + 2^-66
        {63, true, -1, ~std::uint64_t{0} - 1},  // 2^63 - 1 - 2^-63: 2^63 - 1
        {64, true, -1, ~std::uint64_t{0}},      // 2^63 - 1/2 - 2^-64: 2^63 - 1/2
        {65, true, -1, ~std::uint64_t{0}},      // 2^63 - 1/4 - 2^-65: below the half, 2^63 - 1/2
        {66, true, 0, top},                     // 2^63 - 1/8 - 2^-66: 2^63
    };
    for (const Case& c : cases) {
        for (const bool negative : {false, true}) {
            const ExtendedReal a = ExtendedReal::fromParts(negative, 0, top);
            const ExtendedReal b = ExtendedReal::fromParts(negative, -c.distance, top + 1);
            const ExtendedReal minusB = ExtendedReal::fromParts(!negative, -c.distance, top + 1);
            const ExtendedReal results[] = {c.subtract ? a - b : a + b, c.subtract ? a + minusB : b + a};
            for (const ExtendedReal r : results) {
                EXPECT_EQ(r.negative(), negative) << c.distance;
                EXPECT_EQ(r.exponent(), c.exponent) << c.distance << (c.subtract ? " minus" : " plus");
                EXPECT_EQ(r.significand(), c.significand) << c.distance << (c.subtract ? " minus" : " plus");
            }
        }
    }
}

// n = term x 2^bits + offset next to the ends of the 32-bit range, through
// the narrow fixed point (up to 31 fraction bits) and the wide one. The
// offsets are a half and a half give or take one unit of n's last kept bit
// (the wide form first rounds n to 64 significant bits).
TEST(ExtendedReal, FixedPointRoundingAtTheEndsOfTheRange) {
    struct Case {
        std::int64_t term;
        int halves;  // +1 or -1
        int units;   // -1, 0 or +1
        bool fits;
        std::int32_t value;
    };
    constexpr std::int32_t most = 2147483647;
    constexpr std::int32_t least = -most - 1;
    const Case cases[] = {
        {most, 1, 0, false, 0},  // 2147483647.5 goes to the even 2^31
        {most, 1, -1, true, most},
        {most, 1, 1, false, 0},
        {most, -1, 0, true, most - 1},  // 2147483646.5 goes to the even one below
        {most, -1, 1, true, most},
        {most, -1, -1, true, most - 1},
        {least, -1, 0, true, least},  // -2147483648.5 goes to the even -2^31
        {least, -1, -1, false, 0},
        {least, -1, 1, true, least},
        {least, 1, 0, true, least},
        {least, 1, 1, true, least + 1},
        {least, 1, -1, true, least},
        {std::int64_t{most} + 1, -1, 0, false, 0},
        {std::int64_t{most} + 1, -1, -1, true, most},
        {std::int64_t{most} + 1, -1, 1, false, 0},
        {std::int64_t{least} - 1, 1, 0, true, least},
        {std::int64_t{least} - 1, 1, 1, true, least},
        {std::int64_t{least} - 1, 1, -1, false, 0},
    };
    for (const Case& c : cases) {
        for (const int bits : {2, 17, 31}) {
            const std::int64_t n =
                c.term * (std::int64_t{1} << bits) + c.halves * (std::int64_t{1} << (bits - 1)) + c.units;
            std::int32_t got = 0;
            ASSERT_EQ(ringcore::roundFixedToInt32<false>(n, bits, got), c.fits) << c.term << " " << bits;
            if (c.fits) {
                EXPECT_EQ(got, c.value) << c.term << " " << bits;
            }
        }
        for (const int bits : {32, 48, 88}) {
            const Signed128 unit = Signed128(1) << (bits - 32);
            Signed128 n = (Signed128(c.term) << bits) + (Signed128(c.halves) << (bits - 1));
            n = c.units > 0 ? n + unit : c.units < 0 ? n - unit : n;
            std::int32_t got = 0;
            ASSERT_EQ(ringcore::roundFixedToInt32<true>(n, bits, got), c.fits) << c.term << " " << bits;
            if (c.fits) {
                EXPECT_EQ(got, c.value) << c.term << " " << bits;
            }
        }
    }
}

// Values outside finite 2^-200 .. 2^200 stop a build with the domain checked.
TEST(ExtendedRealDeathTest, ValuesOutsideTheDomainAreRefused) {
    if (!ExtendedReal::domainChecked) {
        GTEST_SKIP() << "the domain is checked in builds with assertions only";
    }
    // A child started afresh: under qemu-user a forked one never ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(static_cast<void>(ExtendedReal(1e300)), "outside");
    EXPECT_DEATH(static_cast<void>(ExtendedReal(0x1p-201)), "outside");
    EXPECT_DEATH(static_cast<void>(ExtendedReal(std::numeric_limits<double>::infinity())), "outside");
    EXPECT_DEATH(static_cast<void>(ExtendedReal(std::numeric_limits<double>::quiet_NaN())), "outside");
    EXPECT_DEATH(static_cast<void>(ExtendedReal::fromParts(false, 200, std::uint64_t{1} << 63U)), "outside");
    const ExtendedReal big(0x1p150);
    EXPECT_DEATH(static_cast<void>(big * big), "outside");
    EXPECT_EQ(ExtendedReal(0x1p199).exponent(), 199 - 63);
    EXPECT_EQ(ExtendedReal(0x1p-200).exponent(), -200 - 63);
}

}  // namespace
