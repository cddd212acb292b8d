// SPDX-License-Identifier: GPL-2.0-or-later
// ringview's main routine and the operations its command loop is made of.
#pragma once

#include "display.h"
#include "explorer_state.h"

namespace ringview {

// The program: start-up, the first picture, then the command loop.
void runExplorer(ringcore::DisplayServices& display);

// Draws the panel, empties pendingKey, draws the picture and stores the key
// that stopped it or its closing wait.
void renderPicture(ringcore::DisplayServices& display, ExplorerState& state);

// One pass of the command loop: acts on pendingKey.
void commandPass(ringcore::DisplayServices& display, ExplorerState& state);

}  // namespace ringview
