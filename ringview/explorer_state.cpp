// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer_state.h"

#include "zoom_arithmetic.h"

namespace ringview {

namespace {

// Indexed [isSum][isCubed][isMcga].
constexpr ringcore::PrecisionLimits explorerLimits = {{
    {{180, 460}, {7, 15}},
    {{120, 320}, {7, 14}},
}};

}  // namespace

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
    state.panelColumn = mcga ? 27 : 62;
    state.settings.halfSize = mcga ? 100 : 240;
    state.settings.halfHeight = state.settings.halfSize;
    state.settings.isMcga = mcga ? 1 : 0;
    state.settings.colourCount = mcga ? 256 : 16;
}

void setPictureViewport(ringcore::DisplayServices& display, const ExplorerState& state) {
    const auto last = static_cast<std::int16_t>(2 * state.settings.halfSize - 1);
    display.setViewport(0, 0, last, last);
}

}  // namespace ringview
