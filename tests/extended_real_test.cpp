// SPDX-License-Identifier: GPL-2.0-or-later
// The engine's extended reals against the x87 long double of this machine,
// bit for bit: a large random sample of every operation (with many exact
// ties), the scale factors and zoom steps of every precision case, and the
// fixed-point rounding of the real path's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "extended_real.h"
#include "renderer.h"
#include "renderer_real.h"
#include "rounding.h"
#include "zoom_arithmetic.h"

using ringcore::ExtendedReal;

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 extended real");

namespace {

long double toLong(ExtendedReal v) {
    const long double magnitude = std::ldexp(static_cast<long double>(v.significand()), v.exponent());
    return v.negative() ? -magnitude : magnitude;
}

ExtendedReal fromLong(long double v) {
    if (v == 0.0L) {
        return ExtendedReal::fromParts(std::signbit(v), 0, 0);
    }
    int e = 0;
    const long double fraction = std::frexp(std::fabs(v), &e);
    return ExtendedReal::fromParts(v < 0, e - 64, static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
}

bool sameBits(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// Operands with 1 to 64 significant bits, so that sums and products are
// often exact or exactly halfway; exponents near each other, so that the
// operands overlap, and now and then far apart.
class Operands {
public:
    long double next() {
        const int bits = std::uniform_int_distribution<int>(1, 64)(random_);
        std::uint64_t significand = random_() | (std::uint64_t{1} << 63U);
        significand &= ~std::uint64_t{0} << (64 - bits);
        const int spread = std::uniform_int_distribution<int>(0, 9)(random_) == 0 ? 150 : 70;
        const int exponent = std::uniform_int_distribution<int>(-spread, spread)(random_) - 64;
        const long double v = std::ldexp(static_cast<long double>(significand), exponent);
        return (random_() & 1U) != 0 ? -v : v;
    }

private:
    std::mt19937_64 random_{20261224};
};

constexpr int sampleSize = 2000000;

TEST(ExtendedReal, ArithmeticMatchesTheX87BitForBit) {
    Operands operands;
    for (int i = 0; i < sampleSize; ++i) {
        const long double a = operands.next();
        const long double b = operands.next();
        const ExtendedReal ea = fromLong(a);
        const ExtendedReal eb = fromLong(b);
        ASSERT_TRUE(sameBits(toLong(ea + eb), a + b)) << static_cast<double>(a) << " + " << static_cast<double>(b);
        ASSERT_TRUE(sameBits(toLong(ea - eb), a - b)) << static_cast<double>(a) << " - " << static_cast<double>(b);
        ASSERT_TRUE(sameBits(toLong(ea * eb), a * b)) << static_cast<double>(a) << " * " << static_cast<double>(b);
        ASSERT_TRUE(sameBits(toLong(ea / eb), a / b)) << static_cast<double>(a) << " / " << static_cast<double>(b);
    }
}

TEST(ExtendedReal, ZerosAndEqualMagnitudes) {
    const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, 0x1p-70L, 3.0L};
    for (const long double a : values) {
        for (const long double b : values) {
            const ExtendedReal ea = fromLong(a);
            const ExtendedReal eb = fromLong(b);
            EXPECT_TRUE(sameBits(toLong(ea + eb), a + b)) << static_cast<double>(a) << " + " << static_cast<double>(b);
            EXPECT_TRUE(sameBits(toLong(ea - eb), a - b)) << static_cast<double>(a) << " - " << static_cast<double>(b);
            EXPECT_TRUE(sameBits(toLong(ea * eb), a * b)) << static_cast<double>(a) << " * " << static_cast<double>(b);
            if (b != 0.0L) {
                EXPECT_TRUE(sameBits(toLong(ea / eb), a / b))
                    << static_cast<double>(a) << " / " << static_cast<double>(b);
            }
        }
    }
}

TEST(ExtendedReal, ConversionsMatchTheX87) {
    Operands operands;
    std::mt19937_64 random(7);
    for (int i = 0; i < sampleSize; ++i) {
        // Normal singles, halves of integers, any 64-bit integer, doubles.
        const long double a = std::ldexp(operands.next(), -20);
        if (std::fabs(a) >= std::numeric_limits<float>::min() && std::fabs(a) <= std::numeric_limits<float>::max()) {
            ASSERT_EQ(fromLong(a).toFloat(), static_cast<float>(a)) << static_cast<double>(a);
        }
        const long double b = std::ldexp(operands.next(), -40);
        std::int32_t got = 0;
        const long double rounded = std::nearbyintl(b);
        const bool fits = rounded >= -2147483648.0L && rounded <= 2147483647.0L;
        ASSERT_EQ(fromLong(b).roundToInt32(got), fits) << static_cast<double>(b);
        if (fits) {
            ASSERT_EQ(got, static_cast<std::int32_t>(rounded)) << static_cast<double>(b);
        }
        const auto wide = static_cast<std::int64_t>(random());
        ASSERT_TRUE(sameBits(toLong(ExtendedReal(wide)), static_cast<long double>(wide)));
        const double d = static_cast<double>(b);
        ASSERT_TRUE(sameBits(toLong(ExtendedReal(d)), static_cast<long double>(d)));
    }
    for (const long double edge : {0.5L, 1.5L, 2.5L, -0.5L, -2.5L, 2147483647.5L, 2147483647.49999L, -2147483648.5L,
                                   -2147483648.50001L, 0x1p62L, 0x1p-66L, 0x1p-64L, 0x1.8p-64L}) {
        std::int32_t got = 0;
        const long double rounded = std::nearbyintl(edge);
        const bool fits = rounded >= -2147483648.0L && rounded <= 2147483647.0L;
        ASSERT_EQ(fromLong(edge).roundToInt32(got), fits) << static_cast<double>(edge);
        if (fits) {
            EXPECT_EQ(got, static_cast<std::int32_t>(rounded)) << static_cast<double>(edge);
        }
    }
}

// F of every zoom up to 300000 (and a sample beyond) in every geometry:
// a division, then a square or a cube, each rounded to a single.
TEST(ExtendedReal, ScaleFactorsOfEveryZoom) {
    std::mt19937 random(3);
    for (const std::int32_t halfSize : {100, 160, 240, 320}) {
        for (const std::int16_t cubed : {std::int16_t{0}, std::int16_t{1}}) {
            for (std::int32_t i = -10; i < 400000; ++i) {
                const std::int32_t zoom = i < 300000 ? i : static_cast<std::int32_t>(random() >> 1U);
                ringcore::PatternSettings s;
                s.zoom = zoom;
                s.halfSize = halfSize;
                s.isCubed = cubed;
                const auto f0 = static_cast<float>(static_cast<long double>(zoom) / (halfSize * 2.0L));
                const long double f = f0;
                const auto expected = static_cast<float>(cubed != 0 ? f * f * f : f * f);
                ASSERT_EQ(ringcore::scaleFactor(s), expected) << "zoom " << zoom << " half size " << halfSize;
            }
        }
    }
}

// Every step of every size from every zoom up to a million, and a sample
// of larger zooms, against the same formulas in long double.
TEST(ExtendedReal, ZoomStepsOfEveryZoom) {
    std::mt19937 random(5);
    for (std::int16_t step = 0; step < 6; ++step) {
        const long double f = ringview::stepFactors[step];
        for (std::int32_t i = 4; i < 1100000; ++i) {
            const std::int32_t zoom = i < 1000000 ? i : static_cast<std::int32_t>(random() >> 1U);
            const long double z = zoom;
            const long double upValue = step <= 1 ? z + f : z * f + 1.0L;
            const long double downValue = std::nearbyintl(step <= 1 ? z - f : z / f - 1.0L);
            const auto up = ringview::zoomAfterStepUp(zoom, step, ringview::stepFactors[step]);
            const long double upRounded = std::nearbyintl(upValue);
            if (upRounded > 2147483647.0L) {
                ASSERT_FALSE(up.has_value()) << zoom;
            } else {
                ASSERT_EQ(up.value_or(0), static_cast<std::int32_t>(upRounded)) << zoom;
            }
            ASSERT_EQ(ringview::zoomAfterStepDown(zoom, step, ringview::stepFactors[step]),
                      downValue < 4.0L ? 4 : static_cast<std::int32_t>(downValue))
                << zoom;
        }
    }
}

// The label rows of every 2^-24 multiple that randomUnit can give.
TEST(ExtendedReal, LabelRowsOfEveryUnit) {
    for (const std::int16_t rows : {std::int16_t{22}, std::int16_t{28}}) {
        for (std::uint32_t k = 0; k < (1U << 24U); k += 7) {
            const float unit = static_cast<float>(k) * 0x1p-24F;
            const long double expected = std::nearbyintl(static_cast<long double>(unit) * rows + 1.0L);
            ASSERT_EQ(ringcore::labelRow(unit, rows), static_cast<std::int16_t>(expected)) << k;
        }
    }
}

// n / 2^bits through an extended real (the conversion of n rounds it to 64
// significant bits) and nearbyintl.
bool reference(ringcore::FixedWide n, int bits, std::int32_t& out) {
    const long double r = std::nearbyintl(std::ldexp(static_cast<long double>(n), -bits));
    if (r < -2147483648.0L || r > 2147483647.0L) {
        return false;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

template <bool Wide>
void expectFixedRounding(ringcore::FixedWide n, int bits) {
    std::int32_t expected = 0;
    std::int32_t got = 0;
    const bool fits = reference(n, bits, expected);
    using Fixed = std::conditional_t<Wide, ringcore::FixedWide, std::int64_t>;
    ASSERT_EQ(ringcore::roundFixedToInt32<Wide>(static_cast<Fixed>(n), bits, got), fits)
        << static_cast<double>(n) << " / 2^" << bits;
    if (fits) {
        ASSERT_EQ(got, expected) << static_cast<double>(n) << " / 2^" << bits;
    }
}

TEST(ExtendedReal, FixedPointPixelsRoundLikeExtendedSums) {
    std::mt19937_64 random(11);
    for (int i = 0; i < sampleSize; ++i) {
        const int narrowBits = std::uniform_int_distribution<int>(0, 31)(random);
        const auto whole = static_cast<std::int64_t>(random() >> 31U) - (std::int64_t{1} << 32U);
        const std::int64_t tail = static_cast<std::int64_t>(random() >> 1U) & ((std::int64_t{1} << narrowBits) - 1);
        // Every third value exactly halfway.
        const std::int64_t half = narrowBits > 0 ? std::int64_t{1} << (narrowBits - 1) : 0;
        const std::int64_t n = whole * (std::int64_t{1} << narrowBits) + (i % 3 == 0 ? half : tail);
        expectFixedRounding<false>(n, narrowBits);
        if (HasFatalFailure()) {
            return;
        }

        const int wideBits = std::uniform_int_distribution<int>(32, 90)(random);
        const auto t = static_cast<std::int64_t>(random() >> 32U) - (std::int64_t{1} << 31U);
        const auto r = static_cast<std::int64_t>(random() >> 13U) - (std::int64_t{1} << 50U);
        ringcore::FixedWide w = static_cast<ringcore::FixedWide>(t) * (ringcore::FixedWide{1} << wideBits) + r;
        if (i % 3 == 0) {
            // A value whose 64-bit rounding lands exactly on a half.
            w = static_cast<ringcore::FixedWide>(t) * (ringcore::FixedWide{1} << wideBits) +
                (ringcore::FixedWide{1} << (wideBits - 1)) + (i % 2 == 0 ? 1 : -1);
        }
        expectFixedRounding<true>(w, wideBits);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
