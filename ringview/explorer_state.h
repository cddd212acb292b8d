// SPDX-License-Identifier: GPL-2.0-or-later
// ringview's state record, owned by its main routine for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display.h"
#include "types.h"

namespace ringview {

struct ExplorerState {
    ringcore::PatternSettings settings;  // 320x200, sum of squares, zoom 4
    std::int16_t panelColumn = 27;
    std::int16_t autoZoom = 0;
    std::int16_t stepIndex = 0;
    ringcore::KeyCode pendingKey;
    ringcore::PrecisionLimits limits;
    ringcore::PaletteTable palette{};
    std::array<std::string_view, 6> stepLabels{};
    std::array<float, 6> stepFactors{};
};

// Gives every field its initial value and fills the built-in tables.
void initialiseExplorerState(ExplorerState& state);

// Sets the fields that belong to a display mode (not the viewport).
void applyModeValues(ExplorerState& state, ringcore::DisplayMode mode);

// The picture viewport: the square of the picture at the top left.
void setPictureViewport(ringcore::DisplayServices& display, const ExplorerState& state);

}  // namespace ringview
