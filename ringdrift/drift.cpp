// SPDX-License-Identifier: GPL-2.0-or-later
#include "drift.h"

#include "palette.h"
#include "program_modes.h"
#include "renderer.h"
#include "zoom_drift.h"

namespace ringdrift {

using ringcore::DisplayMode;
using ringcore::DisplayServices;

namespace {

// "m" asks for the mode start-up set, so only "v" can fail.
void switchMode(DisplayServices& display, DriftState& state, DisplayMode mode) {
    // When the mode can't be set, applyModeValues is skipped, so halfSize, labelRows and the other
    // mode fields keep their previous values as a group.
    if (!ringcore::switchMode(display, mode)) {
        state.pendingKey = {};
        return;
    }
    applyModeValues(state, mode);
}

// Scan codes other than the two arrows change nothing, so the next picture repeats the same
// settings.
void extendedKey(DriftState& state, unsigned char scanCode) {
    if (scanCode == ringcore::scan::up) {
        state.settings.zoom = zoomAfterUpArrow(state.settings.zoom);
    } else if (scanCode == ringcore::scan::down) {
        state.settings.zoom = zoomAfterDownArrow(state.settings.zoom);
    }
}

}  // namespace

void handleKey(DisplayServices& display, DriftState& state) {
    const ringcore::KeyCode key = state.pendingKey;
    // No key means the picture ran to its end, and only then does the zoom drift. With squares and
    // halfSize 160, a zoom of 4 goes to 6, 9, 14 (13.5 rounded to even), 21.
    if (key.isEmpty()) {
        driftZoom(state.settings);
        return;
    }
    const unsigned char c = key.first();
    // presetZoom indexes its factor table with digit - '3', so only digits may reach it. With
    // halfSize 160, '1' gives 17, '2' gives 53 and '3' gives 176.
    if (c >= '0' && c <= '9') {
        state.settings.zoom = presetZoom(c, state.settings.halfSize);
        return;
    }
    switch (c) {
    case '-':
    case 'd':
        state.settings.isSum = 0;
        break;
    case 'h':
        state.settings.isCubed = 1;
        break;
    case 'l':
        state.settings.isCubed = 0;
        break;
    case 'm':
        switchMode(display, state, DisplayMode::Mode320x200x256);
        break;
    case 'p':
        ringcore::newPalette(display, state.palette, state.settings, driftFixedEntries);
        break;
    case 'P':
        display.restoreDefaultPalette();
        break;
    case '+':
    case '=':
        state.settings.isSum = 1;
        break;
    case 'v':
        switchMode(display, state, DisplayMode::Mode640x480x16);
        break;
    // A first byte of 0 marks an extended key, whose scan code is the last byte.
    case 0:
        extendedKey(state, key.last());
        break;
    default:
        // "q", "Q" and every key without a meaning here.
        display.endProgram(0);
    }
}

void runDrift(DisplayServices& display) {
    DriftState state;
    initialiseDriftState(state);
    ringcore::startDisplay(display);
    display.setRunningByItself(true);
    // The loop has no exit of its own; the run ends through endProgram, called in handleKey for
    // keys without a meaning.
    for (;;) {
        state.pendingKey = ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);
        handleKey(display, state);
        state.pendingKey = {};
    }
}

}  // namespace ringdrift
