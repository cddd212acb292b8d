// SPDX-License-Identifier: GPL-2.0-or-later
#include "renderer_real.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ringcore {

namespace {

// Stands for row terms too large to shift. Adding or subtracting any 32-bit column term neither
// overflows 64 bits nor brings it back into 32-bit range.
constexpr std::int64_t saturated = std::int64_t{1} << 62U;

std::int64_t power(std::int64_t v, bool cubed) {
    return cubed ? v * v * v : v * v;
}

// F as m x 2^e with an integer m of at most 24 bits.
struct FixedScale {
    std::int64_t significand;
    int exponent;
};

// A single has at most 24 significant bits, so the scaled fraction is an exact integer: 0.75 gives
// 12582912 x 2^-24.
FixedScale fixedOf(float f) {
    if (f == 0.0F) {
        return {0, 0};
    }
    int e = 0;
    const float fraction = std::frexp(f, &e);  // f = fraction x 2^e, 0.5 <= |fraction| < 1
    constexpr int digits = 24;
    return {static_cast<std::int64_t>(std::ldexp(fraction, digits)), e - digits};
}

}  // namespace

// The ratio is rounded to single before it is raised to the power, and the power is rounded again;
// merging the two steps could change the last bit. halfSize must not be zero.
float scaleFactor(const PatternSettings& s) {
    const float f0 = (ExtendedReal(s.zoom) / (ExtendedReal(s.halfSize) * ExtendedReal(2.0))).toFloat();
    const ExtendedReal f(f0);
    return (s.isCubed != 0 ? f * f * f : f * f).toFloat();
}

RealColours::RealColours(const PatternSettings& settings)
    : isSum_(settings.isSum != 0),
      isCubed_(settings.isCubed != 0),
      colourCount_(settings.colourCount),
      scale_(scaleFactor(settings)),
      fractionBits_(0),
      rowTerms_(static_cast<std::size_t>(std::max(settings.halfHeight, 0))) {
    const FixedScale f = fixedOf(scale_.toFloat());
    fractionBits_ = std::max(-f.exponent, 0);
    const int shift = std::max(f.exponent, 0);
    for (std::size_t y = 0; y < rowTerms_.size(); ++y) {
        std::int64_t term = f.significand * power(static_cast<std::int64_t>(y), isCubed_);  // below 2^51
        if (term != 0 && shift > 0) {
            const std::int64_t magnitude = term < 0 ? -term : term;
            // The magnitude's bit width plus the shift must stay below 62; otherwise the shifted
            // term would be at least 2^61, and is saturated with its sign kept.
            term = shift >= 62 - (64 - std::countl_zero(static_cast<std::uint64_t>(magnitude)))
                       ? (term < 0 ? -saturated : saturated)
                       : term * (std::int64_t{1} << shift);
        }
        rowTerms_[y] = term;
    }
    if (fractionBits_ <= narrowFractionBits) {
        const int bits = fractionBits_;
        const std::int64_t half = bits > 0 ? std::int64_t{1} << (bits - 1) : 0;
        rowRounding_.reserve(rowTerms_.size());
        for (const std::int64_t r : rowTerms_) {
            // Splits the rounding of T + u, T being an integer column term, into an offset and a
            // mask prepared per row. On a tie the offset rounds up and the mask clears the low
            // bit, giving the even neighbour: u = 2.5 has offset 3, so T = 0 gives 3, masked to 2,
            // and T = 1 gives 4.
            const std::int64_t u = isSum_ ? r : -r;
            const std::int64_t floor = u >> bits;
            const std::int64_t rest = u - floor * (std::int64_t{1} << bits);
            const bool tie = bits > 0 && rest == half;
            const std::int64_t offset = floor + (bits > 0 && rest > half ? 1 : 0) + (tie ? 1 : 0);
            rowRounding_.push_back({static_cast<std::uint32_t>(offset), tie ? ~std::uint32_t{1} : ~std::uint32_t{0}});
        }
    }
}

bool RealColours::columnTerm(std::int32_t x, std::int32_t& out) const {
    const ExtendedReal v(x);
    // Multiplied from left to right with each product rounded, so regrouping the factors could
    // change the result.
    return roundToInt32(isCubed_ ? scale_ * v * v * v : scale_ * v * v, out);
}

bool RealColours::fits(std::int32_t columnTerm, std::size_t y) const {
    std::int32_t value = 0;
    const int bits = fractionBits_;
    // With this many fraction bits the shifted column term may need more than 64 bits.
    if (bits > narrowFractionBits) {
        const Signed128 t = Signed128(columnTerm) << bits;
        const Signed128 r(rowTerms_[y]);
        return roundFixedToInt32<true>(isSum_ ? t + r : t - r, bits, value);
    }
    const std::int64_t t = std::int64_t{columnTerm} * (std::int64_t{1} << bits);
    return roundFixedToInt32<false>(isSum_ ? t + rowTerms_[y] : t - rowTerms_[y], bits, value);
}

std::size_t RealColours::fittingRows(std::int32_t columnTerm) const {
    // Row 0's value is T itself; the first row that does not fit lies in
    // (fit, end], and in most pictures every row fits.
    std::size_t end = rowTerms_.size();
    if (end == 0 || fits(columnTerm, end - 1)) {
        return end;
    }
    // The row terms move steadily away from zero, so no row fits after the first that fails. Row
    // `fit` always fits and row `end` never does; they close in until adjacent, and `end` is then
    // the count of fitting rows, at least 1.
    std::size_t fit = 0;
    --end;
    while (end - fit > 1) {
        const std::size_t middle = fit + (end - fit) / 2;
        if (fits(columnTerm, middle)) {
            fit = middle;
        } else {
            end = middle;
        }
    }
    return end;
}

}  // namespace ringcore
