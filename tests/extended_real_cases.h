// SPDX-License-Identifier: GPL-2.0-or-later
// The cases of the extended reals' tests, the same on every target: each case
// is made from its index alone, and its results are a few 64-bit words. Two
// implementations answer them: the engine's own arithmetic, and the x87's
// long double where that is the x87 format (x86). The words of every block
// of cases fold into a digest; extended_real_table.cpp stores the x87's
// digests in extended_real_digests.inc, which the other targets check.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "extended_real.h"
#include "renderer.h"
#include "renderer_real.h"
#include "rounding.h"
#include "zoom_arithmetic.h"

namespace extended_cases {

using ringcore::ExtendedReal;
using ringcore::Signed128;

inline constexpr bool haveX87 = std::numeric_limits<long double>::digits == 64;

// splitmix64's finaliser.
inline std::uint64_t mixed(std::uint64_t z) {
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
}

// The i-th word of stream `stream`.
inline std::uint64_t randomWord(std::uint64_t stream, std::uint64_t i) {
    return mixed((stream << 48U) + i + 0x9E3779B97F4A7C15U);
}

// A real as significand x 2^exponent, the significand's top bit set (or 0).
struct Parts {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
};

// Operands with 1 to 64 significant bits, so that sums and products are
// often exact or exactly halfway; exponents near each other, so that the
// operands overlap, and now and then far apart.
inline Parts operand(std::uint64_t stream, std::uint64_t i) {
    const std::uint64_t shape = randomWord(stream, 2 * i);
    const auto bits = static_cast<int>(1 + shape % 64);
    const std::uint64_t significand = (randomWord(stream, 2 * i + 1) | (std::uint64_t{1} << 63U)) &
                                      (~std::uint64_t{0} << static_cast<unsigned>(64 - bits));
    // Within the extended type's domain: products and quotients stay
    // between 2^-200 and 2^200.
    const std::int32_t spread = (shape >> 8U) % 10 == 0 ? 99 : 70;
    const auto exponent =
        static_cast<std::int32_t>((shape >> 16U) % static_cast<std::uint64_t>(2 * spread + 1)) - spread - 64;
    return {((shape >> 40U) & 1U) != 0, exponent, significand};
}

// The results of one case.
class Results {
public:
    void add(std::uint64_t word) { words_[size_++] = word; }
    void add(ExtendedReal v) {
        add(v.significand());
        add((v.negative() ? std::uint64_t{1} << 32U : 0U) | static_cast<std::uint32_t>(v.exponent()));
    }
    void add(bool fits, std::int32_t value) { add(fits ? std::uint64_t{static_cast<std::uint32_t>(value)} : ~0ULL); }
    [[nodiscard]] std::span<const std::uint64_t> words() const { return {words_.data(), size_}; }
    friend bool operator==(const Results& a, const Results& b) {
        return a.size_ == b.size_ &&
               std::equal(a.words_.begin(), a.words_.begin() + static_cast<std::ptrdiff_t>(a.size_), b.words_.begin());
    }

private:
    std::array<std::uint64_t, 8> words_{};
    std::size_t size_ = 0;
};

// The engine's arithmetic.
struct Engine {
    using Real = ExtendedReal;
    static Real make(Parts p) { return ExtendedReal::fromParts(p.negative, p.exponent, p.significand); }
    static ExtendedReal parts(Real v) { return v; }
    static Real fromInt64(std::int64_t v) { return ExtendedReal(v); }
    static Real fromDouble(double v) { return ExtendedReal(v); }
    static float toFloat(Real v) { return v.toFloat(); }
    static bool toInt32(Real v, std::int32_t& out) { return v.roundToInt32(out); }
    static float scaleFactor(const ringcore::PatternSettings& s) { return ringcore::scaleFactor(s); }
    static std::optional<std::int32_t> stepUp(std::int32_t zoom, std::int16_t step) {
        return ringview::zoomAfterStepUp(zoom, step, ringview::stepFactors[static_cast<std::size_t>(step)]);
    }
    static std::int32_t stepDown(std::int32_t zoom, std::int16_t step) {
        return ringview::zoomAfterStepDown(zoom, step, ringview::stepFactors[static_cast<std::size_t>(step)]);
    }
    static std::int16_t labelRow(float unit, std::int16_t rows) { return ringcore::labelRow(unit, rows); }
    static bool narrowFixed(std::int64_t n, int bits, std::int32_t& out) {
        return ringcore::roundFixedToInt32<false>(n, bits, out);
    }
    static bool wideFixed(Signed128 n, int bits, std::int32_t& out) {
        return ringcore::roundFixedToInt32<true>(n, bits, out);
    }
};

// The x87's: the same formulas in long double (meaningful only where haveX87).
struct X87 {
    using Real = long double;
    static Real make(Parts p) {
        const long double magnitude = std::ldexp(static_cast<long double>(p.significand), p.exponent);
        return p.negative ? -magnitude : magnitude;
    }
    static ExtendedReal parts(Real v) {
        if (v == 0.0L) {
            return ExtendedReal::fromParts(std::signbit(v), 0, 0);
        }
        int e = 0;
        const long double fraction = std::frexp(std::fabs(v), &e);
        return ExtendedReal::fromParts(v < 0, e - 64, static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    }
    static Real fromInt64(std::int64_t v) { return static_cast<long double>(v); }
    static Real fromDouble(double v) { return v; }
    static float toFloat(Real v) { return static_cast<float>(v); }
    static bool toInt32(Real v, std::int32_t& out) {
        const long double rounded = std::nearbyintl(v);
        if (rounded < -2147483648.0L || rounded > 2147483647.0L) {
            return false;
        }
        out = static_cast<std::int32_t>(rounded);
        return true;
    }
    static float scaleFactor(const ringcore::PatternSettings& s) {
        const auto f0 = static_cast<float>(static_cast<long double>(s.zoom) / (s.halfSize * 2.0L));
        const long double f = f0;
        return static_cast<float>(s.isCubed != 0 ? f * f * f : f * f);
    }
    static std::optional<std::int32_t> stepUp(std::int32_t zoom, std::int16_t step) {
        const long double f = ringview::stepFactors[static_cast<std::size_t>(step)];
        std::int32_t out = 0;
        const long double z = zoom;
        return toInt32(step <= 1 ? z + f : z * f + 1.0L, out) ? std::optional(out) : std::nullopt;
    }
    static std::int32_t stepDown(std::int32_t zoom, std::int16_t step) {
        const long double f = ringview::stepFactors[static_cast<std::size_t>(step)];
        const long double z = zoom;
        const long double value = std::nearbyintl(step <= 1 ? z - f : z / f - 1.0L);
        return value < 4.0L ? 4 : static_cast<std::int32_t>(value);
    }
    static std::int16_t labelRow(float unit, std::int16_t rows) {
        return static_cast<std::int16_t>(std::nearbyintl(static_cast<long double>(unit) * rows + 1.0L));
    }
    // n / 2^bits through an extended real (the conversion of n rounds it to
    // 64 significant bits), then rounded.
    static bool narrowFixed(std::int64_t n, int bits, std::int32_t& out) {
        return toInt32(std::ldexp(static_cast<long double>(n), -bits), out);
    }
    static bool wideFixed(Signed128 n, int bits, std::int32_t& out) {
        const long double high = std::ldexp(static_cast<long double>(static_cast<std::int64_t>(n.bits.high)), 64);
        return toInt32(std::ldexp(high + static_cast<long double>(n.bits.low), -bits), out);
    }
};

// One table of cases: its name and its number of cases.
struct Table {
    std::string_view name;
    std::size_t size;
};

constexpr std::uint64_t arithmeticStream = 1;
constexpr std::uint64_t conversionStream = 2;
constexpr std::uint64_t zoomStream = 3;
constexpr std::uint64_t fixedStream = 4;

// Zeros, signs and equal magnitudes, every pair; then random pairs.
inline constexpr std::array<double, 6> smallValues = {0.0, -0.0, 1.0, -1.0, 0x1p-70, 3.0};
inline constexpr Table arithmetic = {"arithmetic", 36 + 2000000};

template <typename Impl>
void arithmeticCase(std::size_t i, Results& out) {
    typename Impl::Real a{};
    typename Impl::Real b{};
    if (i < 36) {
        a = Impl::fromDouble(smallValues[i / 6]);
        b = Impl::fromDouble(smallValues[i % 6]);
    } else {
        a = Impl::make(operand(arithmeticStream, 2 * i));
        b = Impl::make(operand(arithmeticStream, 2 * i + 1));
    }
    out.add(Impl::parts(a + b));
    out.add(Impl::parts(a - b));
    out.add(Impl::parts(a * b));
    if (Impl::parts(b).significand() != 0) {
        out.add(Impl::parts(a / b));
    }
}

// Halves near the ends of the 32-bit range and tiny values; then normal
// singles, halves of integers, any 64-bit integer and doubles.
inline constexpr std::array<double, 13> roundingEdges = {
    0.5,    1.5,     2.5,     -0.5,     -2.5, 2147483647.5, 2147483647.49999, -2147483648.5, -2147483648.50001,
    0x1p62, 0x1p-66, 0x1p-64, 0x1.8p-64};
inline constexpr Table conversions = {"conversions", roundingEdges.size() + 2000000};

template <typename Impl>
void conversionCase(std::size_t i, Results& out) {
    std::int32_t got = 0;
    if (i < roundingEdges.size()) {
        const bool fits = Impl::toInt32(Impl::fromDouble(roundingEdges[i]), got);
        out.add(fits, got);
        return;
    }
    Parts p = operand(conversionStream, 2 * i);
    p.exponent -= 20;
    const std::int32_t top = p.exponent + 63;  // |a| in [2^top, 2^(top+1))
    const bool normalSingle = top >= -126 && (top < 127 || (top == 127 && p.significand <= 0xFFFFFF0000000000U));
    if (normalSingle) {
        out.add(std::bit_cast<std::uint32_t>(Impl::toFloat(Impl::make(p))));
    }
    Parts q = operand(conversionStream, 2 * i + 1);
    q.exponent -= 40;
    const bool fits = Impl::toInt32(Impl::make(q), got);
    out.add(fits, got);
    const std::uint64_t word = randomWord(conversionStream + 100, i);
    out.add(Impl::parts(Impl::fromInt64(static_cast<std::int64_t>(word))));
    const double d = std::ldexp(static_cast<double>(word >> 11U), static_cast<int>((word & 0xFFU)) - 128 - 53);
    out.add(Impl::parts(Impl::fromDouble((word & 0x100U) != 0 ? -d : d)));
}

// F of every zoom from -10 to 300000 and a sample beyond, in every geometry.
inline constexpr std::array<std::int32_t, 4> halfSizes = {100, 160, 240, 320};
constexpr std::size_t zoomsPerGeometry = 400010;
inline constexpr Table scaleFactors = {"scale factors", halfSizes.size() * 2 * zoomsPerGeometry};

template <typename Impl>
void scaleFactorCase(std::size_t i, Results& out) {
    const std::size_t n = i % zoomsPerGeometry;
    ringcore::PatternSettings s;
    s.zoom =
        n < 300010 ? static_cast<std::int32_t>(n) - 10 : static_cast<std::int32_t>(randomWord(zoomStream, i) >> 33U);
    s.halfSize = halfSizes[i / zoomsPerGeometry / 2];
    s.isCubed = static_cast<std::int16_t>(i / zoomsPerGeometry % 2);
    out.add(std::bit_cast<std::uint32_t>(Impl::scaleFactor(s)));
}

// Every step of every size from every zoom from 4 to a million, and a
// sample of larger zooms.
constexpr std::size_t zoomsPerStep = 1100000 - 4;
inline constexpr Table zoomSteps = {"zoom steps", 6 * zoomsPerStep};

template <typename Impl>
void zoomStepCase(std::size_t i, Results& out) {
    const std::size_t n = i % zoomsPerStep;
    const auto zoom = n < 1000000 - 4 ? static_cast<std::int32_t>(n + 4)
                                      : static_cast<std::int32_t>(randomWord(zoomStream + 1, i) >> 33U);
    const auto step = static_cast<std::int16_t>(i / zoomsPerStep);
    const std::optional<std::int32_t> up = Impl::stepUp(zoom, step);
    out.add(up.has_value(), up.value_or(0));
    out.add(true, Impl::stepDown(zoom, step));
}

// Every seventh 2^-24 multiple that randomUnit can give, for both label row counts.
constexpr std::size_t unitsPerRows = ((std::size_t{1} << 24U) + 6) / 7;
inline constexpr Table labelRows = {"label rows", 2 * unitsPerRows};

template <typename Impl>
void labelRowCase(std::size_t i, Results& out) {
    const float unit = static_cast<float>(i % unitsPerRows * 7) * 0x1p-24F;
    out.add(true, Impl::labelRow(unit, i < unitsPerRows ? std::int16_t{22} : std::int16_t{28}));
}

// The real path's pixels: n / 2^bits rounded as the extended sum would be,
// through the narrow form (up to 31 fraction bits) and the wide one.
inline constexpr Table fixedPoint = {"fixed point", 2000000};

template <typename Impl>
void fixedPointCase(std::size_t i, Results& out) {
    const std::uint64_t w0 = randomWord(fixedStream, 4 * i);
    const std::uint64_t w1 = randomWord(fixedStream, 4 * i + 1);
    const std::uint64_t w2 = randomWord(fixedStream, 4 * i + 2);
    const std::uint64_t w3 = randomWord(fixedStream, 4 * i + 3);
    const auto narrowBits = static_cast<int>(w0 % 32);
    const auto whole = static_cast<std::int64_t>(w1 >> 31U) - (std::int64_t{1} << 32U);
    const std::int64_t tail = static_cast<std::int64_t>(w2 >> 1U) & ((std::int64_t{1} << narrowBits) - 1);
    // Every third value exactly halfway.
    const std::int64_t half = narrowBits > 0 ? std::int64_t{1} << (narrowBits - 1) : 0;
    const std::int64_t n = whole * (std::int64_t{1} << narrowBits) + (i % 3 == 0 ? half : tail);
    std::int32_t got = 0;
    bool fits = Impl::narrowFixed(n, narrowBits, got);
    out.add(fits, got);

    const auto wideBits = static_cast<int>(32 + (w0 >> 8U) % 59);
    const auto t = static_cast<std::int64_t>(w3 >> 32U) - (std::int64_t{1} << 31U);
    const auto r = static_cast<std::int64_t>(w2 >> 13U) - (std::int64_t{1} << 50U);
    Signed128 wide = (Signed128(t) << wideBits) + Signed128(r);
    if (i % 3 == 0) {
        // A value whose 64-bit rounding lands exactly on a half.
        wide = (Signed128(t) << wideBits) + (Signed128(1) << (wideBits - 1)) + Signed128(i % 2 == 0 ? 1 : -1);
    }
    fits = Impl::wideFixed(wide, wideBits, got);
    out.add(fits, got);
}

// Calls each(table, caseOf) for every table, caseOf(i, results) being the
// case function of that table for Impl.
template <typename Impl, typename Each>
void forEachTable(Each&& each) {
    each(arithmetic, arithmeticCase<Impl>);
    each(conversions, conversionCase<Impl>);
    each(scaleFactors, scaleFactorCase<Impl>);
    each(zoomSteps, zoomStepCase<Impl>);
    each(labelRows, labelRowCase<Impl>);
    each(fixedPoint, fixedPointCase<Impl>);
}

// The digests of consecutive blocks of cases.
class Digests {
public:
    static constexpr std::size_t blockSize = std::size_t{1} << 18U;

    void add(const Results& results) {
        for (const std::uint64_t word : results.words()) {
            hash_ = mixed(hash_ ^ (word + 0x9E3779B97F4A7C15U));
        }
        if (++cases_ % blockSize == 0) {
            blocks_.push_back(hash_);
            hash_ = 0;
        }
    }
    std::vector<std::uint64_t> finish() {
        if (cases_ % blockSize != 0) {
            blocks_.push_back(hash_);
        }
        return blocks_;
    }

private:
    std::uint64_t hash_ = 0;
    std::size_t cases_ = 0;
    std::vector<std::uint64_t> blocks_;
};

}  // namespace extended_cases
