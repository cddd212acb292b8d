// SPDX-License-Identifier: GPL-2.0-or-later
#include "drift_state.h"

namespace ringdrift {

namespace {
// Indexed [isSum][isCubed][isMcga].
constexpr ringcore::PrecisionLimits driftLimits = {{
    {{140, 290}, {4, 7}},
    {{110, 240}, {0, 7}},
}};
}  // namespace

void initialiseDriftState(DriftState& state) {
    state = DriftState{};
    state.limits = driftLimits;
}

void applyModeValues(DriftState& state, ringcore::DisplayMode mode) {
    const bool mcga = mode == ringcore::DisplayMode::Mode320x200x256;
    state.labelRows = mcga ? 22 : 28;
    state.settings.halfSize = mcga ? 160 : 320;
    state.settings.halfHeight = mcga ? 100 : 240;
    state.settings.isMcga = mcga ? 1 : 0;
    state.settings.colourCount = mcga ? 256 : 16;
}

}  // namespace ringdrift
