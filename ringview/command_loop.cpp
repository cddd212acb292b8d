// SPDX-License-Identifier: GPL-2.0-or-later
// One pass of ringview's command loop: the key in pendingKey decides.
#include "explorer.h"
#include "palette.h"
#include "panel.h"
#include "program_modes.h"
#include "zoom_stepping.h"

namespace ringview {

using ringcore::DisplayMode;
using ringcore::DisplayServices;

namespace {

// With a key pending, one pass runs that command; with none, it takes an auto-zoom step or polls
// for the next key. Commands change the state first and then call renderPicture, which empties
// pendingKey and stores the key that interrupted it, so that key becomes the next pass's command.
// Apart from a refused zoom entry, branches that draw no picture empty or replace pendingKey
// themselves, since otherwise the same command would run again. Where auto-zoom is stopped, that
// happens before the picture is drawn.
constexpr std::string_view blankZoomField = "       ";

// "ZOOM =" takes six columns, so a panel at column 27 has its field at column 33.
void moveToZoomField(DisplayServices& display, const ExplorerState& state) {
    display.moveTextCursor(1, static_cast<std::int16_t>(state.panelColumn + 6));
}

// Enter or "e". A refused value leaves pendingKey as it is, so the next pass
// opens the entry again.
void zoomEntry(DisplayServices& display, ExplorerState& state) {
    moveToZoomField(display, state);
    display.writeText(blankZoomField, false);
    moveToZoomField(display, state);
    state.settings.zoom = display.readNumber("?");
    moveToZoomField(display, state);
    display.writeText(blankZoomField, false);
    // The number is already stored here; returning now keeps 0, 1, negative values and an empty
    // entry from being drawn.
    if (state.settings.zoom < 2) {
        return;
    }
    moveToZoomField(display, state);
    display.writeNumber(state.settings.zoom, false);
    stopAutoZoom(display, state);
    renderPicture(display, state);
}

void nextStepSize(DisplayServices& display, ExplorerState& state) {
    state.stepIndex = static_cast<std::int16_t>(state.stepIndex < 5 ? state.stepIndex + 1 : 0);
    display.moveTextCursor(23, static_cast<std::int16_t>(state.panelColumn + 10));
    display.writeText(state.stepLabels[static_cast<std::size_t>(state.stepIndex)], false);
    state.pendingKey = {};
    // The step size alone does not alter the picture, so a redraw is needed only when auto-zoom is
    // stopped.
    if (state.autoZoom == 1) {
        stopAutoZoom(display, state);
        renderPicture(display, state);
    }
}

void switchMode(DisplayServices& display, ExplorerState& state, DisplayMode mode) {
    if (!ringcore::switchMode(display, mode)) {
        state.pendingKey = {};
        return;
    }
    // The new mode's values go in first, because the viewport and the panel are then set up from
    // the state.
    applyModeValues(state, mode);
    setPictureViewport(display, state);
    stopAutoZoom(display, state);
    renderPicture(display, state);
}

void extendedKey(DisplayServices& display, ExplorerState& state, unsigned char scanCode) {
    if (scanCode == ringcore::scan::up) {
        stepZoomUp(display, state);
    } else if (scanCode == ringcore::scan::down) {
        stepZoomDown(display, state);
    } else {
        // Other extended keys are dropped without stopping auto-zoom, unlike unknown characters,
        // which reach the default case below.
        state.pendingKey = {};
        return;
    }
    stopAutoZoom(display, state);
    renderPicture(display, state);
}

void idlePass(DisplayServices& display, ExplorerState& state) {
    // Auto-zoom runs until a key stops it or the zoom leaves its range.
    display.setRunningByItself(autoZoomStepDue(state));
    if (autoZoomStepDue(state)) {
        stepZoomUp(display, state);
        renderPicture(display, state);
        return;
    }
    state.pendingKey = display.pollKey();
}

}  // namespace

void commandPass(DisplayServices& display, ExplorerState& state) {
    const ringcore::KeyCode key = state.pendingKey;
    if (key.isEmpty()) {
        idlePass(display, state);
        return;
    }
    if (key.isExtended()) {
        extendedKey(display, state, key.last());
        return;
    }
    switch (key.first()) {
    case 'a':
        stepZoomUp(display, state);
        // Set before the picture, whose panel shows auto-zoom as active. The first step is taken
        // whatever the zoom: 2 becomes 3, and no idle step follows.
        state.autoZoom = 1;
        display.setRunningByItself(autoZoomStepDue(state));
        renderPicture(display, state);
        break;
    case 'r':
        display.clearViewport();
        renderPicture(display, state);
        break;
    case '-':
    case 'd':
        state.settings.isSum = 0;
        renderPicture(display, state);
        break;
    case ringcore::ascii::enter:
    case 'e':
        zoomEntry(display, state);
        break;
    case 'h':
        state.settings.isCubed = 1;
        renderPicture(display, state);
        break;
    case 's':
        nextStepSize(display, state);
        break;
    case 'l':
        state.settings.isCubed = 0;
        renderPicture(display, state);
        break;
    case 'm':
        // Start-up has set this mode already, so the switch cannot fail.
        switchMode(display, state, DisplayMode::Mode320x200x256);
        break;
    case 'p':
        ringcore::newPalette(display, state.palette, state.settings, explorerFixedEntries);
        state.pendingKey = {};
        break;
    case 'P':
        display.restoreDefaultPalette();
        state.pendingKey = {};
        break;
    case 'q':
    case 'Q':
        // Leaves by throwing ProgramEnd, so control does not run on into the '+' case.
        display.endProgram(0);
    case '+':
    case '=':
        state.settings.isSum = 1;
        renderPicture(display, state);
        break;
    case 'v':
        switchMode(display, state, DisplayMode::Mode640x480x16);
        break;
    default:
        stopAutoZoom(display, state);
        state.pendingKey = display.pollKey();
        break;
    }
}

}  // namespace ringview
