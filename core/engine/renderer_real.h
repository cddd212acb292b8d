// SPDX-License-Identifier: GPL-2.0-or-later
// The real computation of a picture, for zooms above the precision limit:
// extended precision, each conversion rounded to the nearest integer with
// ties to even, failing outside the 32-bit range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "types.h"

namespace ringcore {

static_assert(std::numeric_limits<long double>::digits == 64, "the real computation needs extended reals");

// value rounded to the nearest 32-bit integer, ties to even; false when the
// rounded value does not fit. The same as roundToInt32, without its call
// into the floating-point environment.
inline bool nearestInt32(long double value, std::int32_t& out) {
    // Exactly the values that round into -2^31 .. 2^31 - 1: the halfway
    // point below goes to the even -2^31, the one above to the even 2^31.
    if (!(value >= -2147483648.5L && value < 2147483647.5L)) {
        return false;
    }
    // value + 3 x 2^62 lies in [2^63, 2^64), where the long doubles are
    // exactly the integers: the addition rounds value to the nearest
    // integer, ties to even (3 x 2^62 is even), and the subtraction is exact.
    constexpr long double shift = 0x3p62L;
    const long double rounded = (value + shift) - shift;
    out = static_cast<std::int32_t>(static_cast<double>(rounded));  // integral and in range: exact
    return true;
}

class RealColours {
public:
    explicit RealColours(const PatternSettings& settings);

    // T of column pair x; false on a column-term overflow.
    bool columnTerm(std::int32_t x, std::int32_t& out) const;

    // The colour indices of the rows from `first` on with column term T,
    // up to the first row whose value overflows. Returns that row, or
    // halfHeight when none overflows.
    std::size_t column(std::int32_t columnTerm, std::size_t first, std::span<std::int16_t> colours) const;

private:
    [[nodiscard]] long double term(std::int32_t v) const;

    bool isSum_;
    bool isCubed_;
    std::int16_t colourCount_;
    long double scale_;  // F, a single held as a long double
    std::vector<long double> rowTerms_;
};

}  // namespace ringcore
