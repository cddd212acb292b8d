// SPDX-License-Identifier: GPL-2.0-or-later
#include "explorer.h"

#include "panel.h"
#include "renderer.h"

namespace ringview {

void renderPicture(ringcore::DisplayServices& display, ExplorerState& state) {
    drawPanel(display, state);
    state.pendingKey = {};
    state.pendingKey = ringcore::renderExplorerPicture(display, state.settings, state.limits);
}

void runExplorer(ringcore::DisplayServices& display) {
    ExplorerState state;
    display.seedRandom(display.clockSeconds());
    initialiseExplorerState(state);
    if (!display.setMode(ringcore::DisplayMode::Mode320x200x256)) {
        display.writeText("MCGA or VGA graphics required", true);
        // Exit status 1: the program could not do its work.
        display.endProgram(1);
    }
    setPictureViewport(display, state);
    renderPicture(display, state);
    for (;;) {
        commandPass(display, state);
    }
}

}  // namespace ringview
