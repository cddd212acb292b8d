// SPDX-License-Identifier: GPL-2.0-or-later
// ringdrift's zoom arithmetic: the digit presets, the drift from picture to
// picture, and the arrow keys.
#pragma once

#include <cstdint>

#include "types.h"

namespace ringdrift {

// The zoom of a digit key '0' to '9' for the mode's halfSize.
std::int32_t presetZoom(unsigned char digit, std::int32_t halfSize);

// Replaces settings.zoom by the next zoom of the drift.
void driftZoom(ringcore::PatternSettings& settings);

// The up arrow: zoom + 1, kept at 2147483647 there instead of leaving the 32-bit range.
std::int32_t zoomAfterUpArrow(std::int32_t zoom);

// The down arrow: zoom - 1, then 4 if below 4.
std::int32_t zoomAfterDownArrow(std::int32_t zoom);

}  // namespace ringdrift
