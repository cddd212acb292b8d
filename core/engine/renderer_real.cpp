// SPDX-License-Identifier: GPL-2.0-or-later
#include "renderer_real.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "renderer_formula.h"
#include "rounding.h"

namespace ringcore {

namespace {

constexpr std::int64_t saturated = std::int64_t{1} << 62U;
// Beyond 31 fraction bits a pixel's exact sum may need more than 64 bits.
constexpr int narrowFractionBits = 31;

std::int64_t power(std::int64_t v, bool cubed) {
    return cubed ? v * v * v : v * v;
}

// F as m x 2^e with an integer m of at most 24 bits.
struct FixedScale {
    std::int64_t significand;
    int exponent;
};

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
            term = shift >= 62 - (64 - std::countl_zero(static_cast<std::uint64_t>(magnitude)))
                       ? (term < 0 ? -saturated : saturated)
                       : term * (std::int64_t{1} << shift);
        }
        rowTerms_[y] = term;
    }
}

bool RealColours::columnTerm(std::int32_t x, std::int32_t& out) const {
    const ExtendedReal v(x);
    return roundToInt32(isCubed_ ? scale_ * v * v * v : scale_ * v * v, out);
}

std::size_t RealColours::column(std::int32_t columnTerm, std::size_t first, std::span<std::int16_t> colours) const {
    return fractionBits_ > narrowFractionBits ? columnOf<true>(columnTerm, first, colours)
                                              : columnOf<false>(columnTerm, first, colours);
}

template <bool Wide>
std::size_t RealColours::columnOf(std::int32_t columnTerm, std::size_t first, std::span<std::int16_t> colours) const {
    using Fixed = std::conditional_t<Wide, Signed128, std::int64_t>;
    const int bits = fractionBits_;
    Fixed t{};
    if constexpr (Wide) {
        t = Signed128(columnTerm) << bits;
    } else {
        t = static_cast<Fixed>(columnTerm) * (Fixed{1} << bits);
    }
    std::size_t y = first;
    withFormula(isSum_, colourCount_, [&](auto isSum, auto colourCount) {
        for (; y < rowTerms_.size(); ++y) {
            const Fixed r{rowTerms_[y]};
            std::int32_t value = 0;
            if (!roundFixedToInt32<Wide>(isSum ? t + r : t - r, bits, value)) {
                return;
            }
            if (!isSum) {
                value = wrappingAbs(value);
            }
            colours[y] = static_cast<std::int16_t>(value % colourCount);
        }
    });
    return y;
}

}  // namespace ringcore
