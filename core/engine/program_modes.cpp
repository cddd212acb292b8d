// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_modes.h"

namespace ringcore {

void startDisplay(DisplayServices& display) {
    display.seedRandom(display.clockSeconds());
    if (!display.setMode(DisplayMode::Mode320x200x256)) {
        display.writeText("MCGA or VGA graphics required", true);
        // Exit status 1: the program could not do its work.
        display.endProgram(1);
    }
}

// Unlike in startDisplay, a refused mode does not end the program here; the caller learns of it
// from the false result.
bool switchMode(DisplayServices& display, DisplayMode mode) {
    if (display.setMode(mode)) {
        return true;
    }
    display.moveTextCursor(1, 1);
    display.writeText("VGA graphics required", true);
    return false;
}

void setModeFlags(PatternSettings& settings, DisplayMode mode) {
    // newPalette fills eight bands when isMcga is 1 and sizes them by colourCount, so both must
    // follow the same mode.
    settings.isMcga = mode == DisplayMode::Mode320x200x256 ? 1 : 0;
    settings.colourCount = geometryOf(mode).registers;
}

}  // namespace ringcore
