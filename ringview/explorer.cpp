// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer.h"

#include "panel.h"
#include "program_modes.h"
#include "renderer.h"

namespace ringview {

// Start-up sizes the viewport and draws one picture before commandPass first acts on the key that
// picture stored. The loop has no exit, so the program can end only from inside a call.
void renderPicture(ringcore::DisplayServices& display, ExplorerState& state) {
    drawPanel(display, state);
    state.pendingKey = {};
    state.pendingKey = ringcore::renderExplorerPicture(display, state.settings, state.limits);
}

void runExplorer(ringcore::DisplayServices& display) {
    ExplorerState state;
    initialiseExplorerState(state);
    ringcore::startDisplay(display);
    setPictureViewport(display, state);
    renderPicture(display, state);
    for (;;) {
        commandPass(display, state);
    }
}

}  // namespace ringview
