// SPDX-License-Identifier: GPL-2.0-or-later
#include "renderer_integer.h"

#include <algorithm>

namespace ringcore {

namespace {

std::int32_t divisorOf(const PatternSettings& s) {
    const bool cubed = s.isCubed != 0;
    return wrappingProduct(cubed ? 8 : 4, wrappingPower(s.halfSize, cubed));
}

// Whether every product S x Z of the picture lies in 0 .. 2^32 - 1, D is at
// least 2 and the colour count positive (the remainder may then be taken
// without a sign). The
// terms x^p and y^p grow with x and y; while the largest of them and their
// sum stay below 2^31, nothing wraps and S lies in 0 .. the largest S.
bool productsFit32(const PatternSettings& s, std::int32_t zoomPower, std::int32_t divisor) {
    if (zoomPower < 0 || divisor < 2 || s.colourCount <= 0 || s.halfSize <= 0 || s.halfHeight <= 0) {
        return false;
    }
    // Above 2^16 every power is 2^32 or more, as is the bound.
    const auto power = [&](std::int32_t v) {
        const std::int64_t w = std::min(v, std::int32_t{1} << 16);
        return s.isCubed != 0 ? w * w * w : w * w;
    };
    constexpr std::int64_t below31 = std::int64_t{1} << 31;
    const std::int64_t columnMost = power(s.halfSize - 1);
    const std::int64_t rowMost = power(s.halfHeight - 1);
    if (columnMost >= below31 || rowMost >= below31) {
        return false;
    }
    const std::int64_t mostS = s.isSum != 0 ? columnMost + rowMost : std::max(columnMost, rowMost);
    return mostS < below31 && mostS * zoomPower < std::int64_t{1} << 32;
}

}  // namespace

IntegerColours::IntegerColours(const PatternSettings& settings)
    : isSum_(settings.isSum != 0),
      isCubed_(settings.isCubed != 0),
      colourCount_(settings.colourCount),
      zoomPower_(wrappingPower(settings.zoom, isCubed_)),
      divisor_(divisorOf(settings)),
      narrow_(productsFit32(settings, zoomPower_, divisor_)),
      rowTerms_(static_cast<std::size_t>(std::max(settings.halfHeight, 0))) {
    for (std::size_t y = 0; y < rowTerms_.size(); ++y) {
        rowTerms_[y] = wrappingPower(static_cast<std::int32_t>(y), isCubed_);
    }
    if (narrow_) {
        rowProducts_.resize(rowTerms_.size());
        std::transform(rowTerms_.begin(), rowTerms_.end(), rowProducts_.begin(),
                       [&](std::int32_t term) { return narrowProduct(term); });
#ifdef __wasm__
        rowParts_ = NarrowRowParts::of(rowProducts_, static_cast<std::uint32_t>(divisor_));
#endif
    }
}

}  // namespace ringcore
