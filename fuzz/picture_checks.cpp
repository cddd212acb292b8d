// SPDX-License-Identifier: GPL-2.0-or-later
#include "picture_checks.h"

#include <cmath>

namespace ringfuzz {

// Judges a picture from its pixels and its settings. columnPairMirrored compares four pixels per
// step, working outwards from the centre: with a halfHeight of 100, the first step reads rows 100
// and 99. It needs x in 0 to halfSize - 1, or the left column falls off the screen.
bool columnPairMirrored(const ringcore::Screen& screen, const ringcore::PatternSettings& settings, std::int32_t x) {
    const auto width = static_cast<std::size_t>(screen.geometry.width);
    const auto at = [&](std::int32_t column, std::int32_t row) {
        return screen.pixels[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)];
    };
    const std::int32_t right = settings.halfSize + x;
    const std::int32_t left = settings.halfSize - 1 - x;
    for (std::int32_t y = 0; y < settings.halfHeight; ++y) {
        const std::int32_t lower = settings.halfHeight + y;
        const std::int32_t upper = settings.halfHeight - 1 - y;
        const std::uint8_t colour = at(right, lower);
        if (at(left, lower) != colour || at(right, upper) != colour || at(left, upper) != colour) {
            return false;
        }
    }
    return true;
}

bool drawnWhole(const ringcore::PatternSettings& settings) {
    // The largest value is about 2 (zoom / 2)^p, p = 2 or 3; 1e9 leaves a
    // wide margin below 2^31.
    const double power = settings.isCubed != 0 ? 3.0 : 2.0;
    // The limit lets squared pictures pass up to a zoom of about 44721 and cubed ones up to about
    // 1587.
    return 2.0 * std::pow(settings.zoom / 2.0, power) < 1e9;
}

}  // namespace ringfuzz
