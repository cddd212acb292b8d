// SPDX-License-Identifier: GPL-2.0-or-later
#include "drift_state.h"

#include "program_modes.h"

namespace ringdrift {

// Resets the whole record before filling it, so the mode's values must be applied after the reset.
void initialiseDriftState(DriftState& state) {
    state = DriftState{};
    applyModeValues(state, ringcore::DisplayMode::Mode320x200x256);
    state.settings.zoom = 4;
    state.settings.isSum = 1;
    state.settings.isCubed = 0;
    state.limits = driftLimits;
}

void applyModeValues(DriftState& state, ringcore::DisplayMode mode) {
    const bool mcga = mode == ringcore::DisplayMode::Mode320x200x256;
    ringcore::setModeFlags(state.settings, mode);
    state.labelRows = mcga ? 22 : 28;
    // Half the screen's width and, below, half its height: 320x200 gives 160 and 100, 640x480
    // gives 320 and 240.
    state.settings.halfSize = mcga ? 160 : 320;
    state.settings.halfHeight = mcga ? 100 : 240;
}

}  // namespace ringdrift
