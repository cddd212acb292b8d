// SPDX-License-Identifier: GPL-2.0-or-later
// Stepping the zoom by the selected step size, and switching auto-zoom off.
#pragma once

#include "display.h"
#include "explorer_state.h"

namespace ringview {

// Both rewrite the zoom field. A step that would leave the 32-bit range keeps
// the old zoom.
void stepZoomUp(ringcore::DisplayServices& display, ExplorerState& state);
void stepZoomDown(ringcore::DisplayServices& display, ExplorerState& state);

// Auto-zoom off, and the panel redrawn to show it.
void stopAutoZoom(ringcore::DisplayServices& display, ExplorerState& state);

// Whether an idle pass takes an auto-zoom step.
bool autoZoomStepDue(const ExplorerState& state);

}  // namespace ringview
