// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer_state.h"

#include "program_modes.h"
#include "zoom_arithmetic.h"

namespace ringview {

// Builds the start state and derives the layout from the display mode. The viewport is computed
// from halfSize, so applyModeValues must come before setPictureViewport.
void initialiseExplorerState(ExplorerState& state) {
    state = ExplorerState{};
    applyModeValues(state, ringcore::DisplayMode::Mode320x200x256);
    state.settings.zoom = 4;
    state.settings.isSum = 1;
    state.settings.isCubed = 0;
    state.stepLabels = ringview::stepLabels;
    state.stepFactors = ringview::stepFactors;
    state.limits = explorerLimits;
}

void applyModeValues(ExplorerState& state, ringcore::DisplayMode mode) {
    const bool mcga = mode == ringcore::DisplayMode::Mode320x200x256;
    ringcore::setModeFlags(state.settings, mode);
    // Text cells are 8 pixels wide: column 27 starts at x 208 and column 62 at 488, just right of
    // the picture.
    state.panelColumn = mcga ? 27 : 62;
    state.settings.halfSize = mcga ? 100 : 240;
    state.settings.halfHeight = state.settings.halfSize;
}

void setPictureViewport(ringcore::DisplayServices& display, const ExplorerState& state) {
    // The corner is inclusive: halfSize 100 gives 199.
    const auto last = static_cast<std::int16_t>(2 * state.settings.halfSize - 1);
    display.setViewport(0, 0, last, last);
}

}  // namespace ringview
