// SPDX-License-Identifier: GPL-2.0-or-later
// ringdrift's state record, owned by its main routine for the whole run, and
// its built-in tables.
#pragma once

#include <cstdint>

#include "palette.h"
#include "types.h"

namespace ringdrift {

struct DriftState {
    ringcore::PatternSettings settings;
    std::int16_t labelRows = 0;
    ringcore::KeyCode pendingKey;
    ringcore::PaletteTable palette{};
    ringcore::PrecisionLimits limits;
};

// Zoom limits of the exact integer computation, indexed [isSum][isCubed][isMcga].
inline constexpr ringcore::PrecisionLimits driftLimits = {{
    {{140, 290}, {4, 7}},
    {{110, 240}, {0, 7}},
}};

// The entries every generated palette keeps: black and white.
inline constexpr ringcore::FixedEntry driftFixedEntries[] = {
    {0, ringcore::packColour(0, 0, 0)},
    {15, ringcore::packColour(63, 63, 63)},
};

// Gives every field its initial value and fills the built-in limits: zoom 4,
// the sum of squares, the values of Mode320x200x256.
void initialiseDriftState(DriftState& state);

// Sets the fields that follow the display mode as a group.
void applyModeValues(DriftState& state, ringcore::DisplayMode mode);

}  // namespace ringdrift
