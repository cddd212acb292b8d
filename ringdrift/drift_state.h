// SPDX-License-Identifier: GPL-2.0-or-later
// ringdrift's state record, owned by its main routine for the whole run.
#pragma once

#include <cstdint>

#include "types.h"

namespace ringdrift {

struct DriftState {
    ringcore::PatternSettings settings{4, 160, 100, 256, 1, 1, 0};
    std::int16_t labelRows = 22;
    ringcore::KeyCode pendingKey;
    ringcore::PaletteTable palette{};
    ringcore::PrecisionLimits limits;
};

// Gives every field its initial value and fills the built-in limits.
void initialiseDriftState(DriftState& state);

// Sets the fields that follow the display mode as a group.
void applyModeValues(DriftState& state, ringcore::DisplayMode mode);

}  // namespace ringdrift
