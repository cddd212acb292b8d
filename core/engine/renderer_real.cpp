// SPDX-License-Identifier: GPL-2.0-or-later
#include "renderer_real.h"

#include <algorithm>

#include "renderer_formula.h"

namespace ringcore {

namespace {

// F = (zoom / (2 x halfSize))^p, each step rounded to a single.
long double scaleOf(const PatternSettings& s) {
    const float f0 =
        static_cast<float>(static_cast<long double>(s.zoom) / (static_cast<long double>(s.halfSize) * 2.0L));
    const long double f = f0;
    return static_cast<float>(s.isCubed != 0 ? f * f * f : f * f);
}

}  // namespace

RealColours::RealColours(const PatternSettings& settings)
    : isSum_(settings.isSum != 0),
      isCubed_(settings.isCubed != 0),
      colourCount_(settings.colourCount),
      scale_(scaleOf(settings)),
      rowTerms_(static_cast<std::size_t>(std::max(settings.halfHeight, 0))) {
    for (std::size_t y = 0; y < rowTerms_.size(); ++y) {
        rowTerms_[y] = term(static_cast<std::int32_t>(y));
    }
}

// (F x v) x v, or ((F x v) x v) x v: exact for v below 512, since F has 24
// significant bits.
long double RealColours::term(std::int32_t v) const {
    const long double lv = v;
    return isCubed_ ? scale_ * lv * lv * lv : scale_ * lv * lv;
}

bool RealColours::columnTerm(std::int32_t x, std::int32_t& out) const {
    return nearestInt32(term(x), out);
}

std::size_t RealColours::column(std::int32_t columnTerm, std::size_t first, std::span<std::int16_t> colours) const {
    const long double t = columnTerm;
    std::size_t y = first;
    withFormula(isSum_, colourCount_, [&](auto isSum, auto colourCount) {
        for (; y < rowTerms_.size(); ++y) {
            std::int32_t value = 0;
            if (!nearestInt32(isSum ? t + rowTerms_[y] : t - rowTerms_[y], value)) {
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
