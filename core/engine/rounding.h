// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions of reals to 32-bit integers, the way every real becomes an
// integer in these programs: to the nearest, ties to even, failing when the
// rounded value does not fit.
#pragma once

#include <bit>
#include <cstdint>

#include "extended_real.h"
#include "inlining.h"
#include "wide_integer.h"

namespace ringcore {

inline bool roundToInt32(ExtendedReal value, std::int32_t& out) {
    return value.roundToInt32(out);
}

// The magnitude m / 2^shift (shift from 1 to 127), with the sign `negative`,
// rounded to the nearest 32-bit integer with ties to even; false when the
// rounded value does not fit.
RINGCORE_ALWAYS_INLINE bool roundShiftedToInt32(Unsigned128 m, int shift, bool negative, std::int32_t& out) {
    Unsigned128 whole = m >> shift;
    const Unsigned128 rest = m & lowBits(shift);
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    if (rest > half || (rest == half && (whole.low & 1U) != 0)) {
        whole = whole + Unsigned128{1};
    }
    if (whole > Unsigned128{negative ? std::uint64_t{1} << 31U : (std::uint64_t{1} << 31U) - 1}) {
        return false;
    }
    const auto magnitude = static_cast<std::int64_t>(whole.low);
    out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// The real n / 2^fractionBits as an extended real would hold it, rounded to
// the nearest 32-bit integer. Up to 31 fraction bits and |n| < 2^63 the value
// has at most 64 significant bits, so it is exact; `Wide` takes up to 96
// fraction bits and |n| < 2^127, and first rounds n to 64 significant bits
// as the extended sum would have done.
template <bool Wide, typename Fixed>
RINGCORE_ALWAYS_INLINE bool roundFixedToInt32(Fixed n, int fractionBits, std::int32_t& out) {
    if constexpr (Wide) {
        const bool negative = n.negative();
        Unsigned128 m = n.magnitude();
        if (m.high != 0) {
            const int shift = 64 - std::countl_zero(m.high);  // the bits below the 64 significant ones
            const Unsigned128 rest = m & lowBits(shift);
            const Unsigned128 half = Unsigned128{1} << (shift - 1);
            m = m - rest;
            if (rest > half || (rest == half && ((m >> shift).low & 1U) != 0)) {
                m = m + (Unsigned128{1} << shift);
            }
        }
        return roundShiftedToInt32(m, fractionBits, negative, out);
    } else {
        std::int64_t whole = n;
        if (fractionBits > 0) {
            whole = n >> fractionBits;  // the floor
            const std::int64_t rest = n & ((std::int64_t{1} << fractionBits) - 1);
            const std::int64_t half = std::int64_t{1} << (fractionBits - 1);
            if (rest > half || (rest == half && (whole & 1) != 0)) {
                ++whole;
            }
        }
        if (whole < -2147483648LL || whole > 2147483647LL) {
            return false;
        }
        out = static_cast<std::int32_t>(whole);
        return true;
    }
}

}  // namespace ringcore
