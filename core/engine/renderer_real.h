// SPDX-License-Identifier: GPL-2.0-or-later
// The real computation of a picture, for zooms above the precision limit:
// extended precision, each conversion rounded to the nearest integer with
// ties to even, failing outside the 32-bit range.
//
// F has 24 significant bits and the coordinates stay below 512, so every
// term F x v^p is exact (F is zero or at least 2^-64 in every picture): the column terms are formed as extended reals,
// the row terms as integers in fixed point, and each pixel's sum or difference is an integer sum rounded as the
// extended one would be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "extended_real.h"
#include "types.h"

namespace ringcore {

// F = (zoom / (2 x halfSize))^p, each step rounded to a single.
float scaleFactor(const PatternSettings& settings);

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
    template <bool Wide>
    std::size_t columnOf(std::int32_t columnTerm, std::size_t first, std::span<std::int16_t> colours) const;

    bool isSum_;
    bool isCubed_;
    std::int16_t colourCount_;
    ExtendedReal scale_;  // F
    int fractionBits_;    // of the row terms
    // F x y^p x 2^fractionBits, exact; values far beyond the 32-bit range are
    // held as 2^62, which overflows any pixel as well.
    std::vector<std::int64_t> rowTerms_;
};

}  // namespace ringcore
