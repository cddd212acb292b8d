// SPDX-License-Identifier: GPL-2.0-or-later
// ringdrift's main routine and its command loop.
#pragma once

#include "display.h"
#include "drift_state.h"

namespace ringdrift {

// The program: start-up, then draw, act on the key, draw again.
void runDrift(ringcore::DisplayServices& display);

// Acts on pendingKey; ends the program on the keys that mean that.
void handleKey(ringcore::DisplayServices& display, DriftState& state);

}  // namespace ringdrift
