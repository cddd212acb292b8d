// SPDX-License-Identifier: GPL-2.0-or-later
// What every picture shows column pair by column pair, for the fuzz targets.
#pragma once

#include <cstdint>

#include "display.h"
#include "types.h"

namespace ringfuzz {

// Whether column pair x, just drawn, is the mirror image the pattern makes:
// column halfSize + x equals column halfSize - 1 - x, and each reads the same
// from the centre row upwards as downwards. The picture's top left is the
// screen's.
bool columnPairMirrored(const ringcore::Screen& screen, const ringcore::PatternSettings& settings, std::int32_t x);

// Whether no value of the picture can leave the 32-bit range, so that every
// column pair is drawn whole and polled once.
bool drawnWhole(const ringcore::PatternSettings& settings);

}  // namespace ringfuzz
