// SPDX-License-Identifier: GPL-2.0-or-later
// ringview's state record, owned by its main routine for the whole run, and
// its built-in tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display.h"
#include "palette.h"
#include "types.h"

namespace ringview {

struct ExplorerState {
    ringcore::PatternSettings settings;
    std::int16_t panelColumn = 0;
    std::int16_t autoZoom = 0;
    std::int16_t stepIndex = 0;
    ringcore::KeyCode pendingKey;
    ringcore::PrecisionLimits limits;
    ringcore::PaletteTable palette{};
    std::array<std::string_view, 6> stepLabels{};
    std::array<float, 6> stepFactors{};
};

// Zoom limits of the exact integer computation, indexed [isSum][isCubed][isMcga].
inline constexpr ringcore::PrecisionLimits explorerLimits = {{
    {{180, 460}, {7, 15}},
    {{120, 320}, {7, 14}},
}};

// The entries every generated palette keeps: black, the panel's highlight
// colours 12 to 14, and white.
inline constexpr ringcore::FixedEntry explorerFixedEntries[] = {
    {0, ringcore::packColour(0, 0, 0)},     {12, ringcore::packColour(63, 32, 0)},
    {13, ringcore::packColour(63, 0, 63)},  {14, ringcore::packColour(63, 63, 0)},
    {15, ringcore::packColour(63, 63, 63)},
};

// Gives every field its initial value and fills the built-in tables: zoom 4,
// the sum of squares, the values of Mode320x200x256.
void initialiseExplorerState(ExplorerState& state);

// Sets the fields that belong to a display mode (not the viewport).
void applyModeValues(ExplorerState& state, ringcore::DisplayMode mode);

// The picture viewport: the square of the picture at the top left.
void setPictureViewport(ringcore::DisplayServices& display, const ExplorerState& state);

}  // namespace ringview
