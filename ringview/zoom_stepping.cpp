// SPDX-License-Identifier: GPL-2.0-or-later
#include "zoom_stepping.h"

#include "panel.h"
#include "zoom_arithmetic.h"

namespace ringview {

namespace {
// Each step computes the new zoom from the selected index and factor, stores it and rewrites the
// zoom field; drawing the picture is left to the caller.
float currentFactor(const ExplorerState& state) {
    return state.stepFactors[static_cast<std::size_t>(state.stepIndex)];
}
}  // namespace

void stepZoomUp(ringcore::DisplayServices& display, ExplorerState& state) {
    if (const auto next = zoomAfterStepUp(state.settings.zoom, state.stepIndex, currentFactor(state))) {
        state.settings.zoom = *next;
    }
    writeZoomField(display, state);
}

void stepZoomDown(ringcore::DisplayServices& display, ExplorerState& state) {
    state.settings.zoom = zoomAfterStepDown(state.settings.zoom, state.stepIndex, currentFactor(state));
    writeZoomField(display, state);
}

void stopAutoZoom(ringcore::DisplayServices& display, ExplorerState& state) {
    // Cleared before drawPanel, which takes the highlight from the state.
    state.autoZoom = 0;
    display.setRunningByItself(false);
    drawPanel(display, state);
}

bool autoZoomStepDue(const ExplorerState& state) {
    // Steps of 1 end at exactly 1000000, while a multiplying step may pass it. The flag itself
    // stays 1.
    return state.autoZoom == 1 && state.settings.zoom > 3 && state.settings.zoom < 1000000;
}

}  // namespace ringview
