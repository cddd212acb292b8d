// SPDX-License-Identifier: GPL-2.0-or-later
// The status panel beside the picture: the zoom, the key legend with the
// active choices highlighted, and the step size.
#pragma once

#include "display.h"
#include "explorer_state.h"

namespace ringview {

void drawPanel(ringcore::DisplayServices& display, const ExplorerState& state);

// The zoom field: row 1, right behind "ZOOM =".
void writeZoomField(ringcore::DisplayServices& display, const ExplorerState& state);

}  // namespace ringview
