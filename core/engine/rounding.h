// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions of reals to 32-bit integers, the way every real becomes an
// integer in these programs: to the nearest, ties to even, failing when the
// rounded value does not fit.
#pragma once

#include <bit>
#include <cstdint>

#include "extended_real.h"

namespace ringcore {

inline bool roundToInt32(ExtendedReal value, std::int32_t& out) {
    return value.roundToInt32(out);
}

__extension__ typedef __int128 FixedWide;

// The real n / 2^fractionBits as an extended real would hold it, rounded to
// the nearest 32-bit integer. Up to 31 fraction bits and |n| < 2^63 the value
// has at most 64 significant bits, so it is exact; `Wide` takes up to 96
// fraction bits and |n| < 2^127, and first rounds n to 64 significant bits
// as the extended sum would have done.
template <bool Wide, typename Fixed>
inline bool roundFixedToInt32(Fixed n, int fractionBits, std::int32_t& out) {
    if constexpr (Wide) {
        __extension__ typedef unsigned __int128 Magnitude;
        const bool negative = n < 0;
        Magnitude m = negative ? Magnitude{0} - static_cast<Magnitude>(n) : static_cast<Magnitude>(n);
        const auto high = static_cast<std::uint64_t>(m >> 64U);
        if (high != 0) {
            const int shift = 64 - std::countl_zero(high);  // the bits below the 64 significant ones
            const Magnitude rest = m & ((Magnitude{1} << shift) - 1);
            const Magnitude half = Magnitude{1} << (shift - 1);
            m -= rest;
            if (rest > half || (rest == half && ((m >> shift) & 1U) != 0)) {
                m += Magnitude{1} << shift;
            }
        }
        Magnitude whole = m >> fractionBits;
        const Magnitude rest = m & ((Magnitude{1} << fractionBits) - 1);
        const Magnitude half = Magnitude{1} << (fractionBits - 1);
        if (rest > half || (rest == half && (whole & 1U) != 0)) {
            ++whole;
        }
        if (whole > (negative ? Magnitude{1} << 31U : (Magnitude{1} << 31U) - 1)) {
            return false;
        }
        const auto magnitude = static_cast<std::int64_t>(whole);
        out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
        return true;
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
