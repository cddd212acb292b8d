// SPDX-License-Identifier: GPL-2.0-or-later
// What both programs do with the display modes: the start-up switch, the
// switch a mode key asks for, and the picture settings that follow the mode.
#pragma once

#include "display.h"
#include "types.h"

namespace ringcore {

// Seeds the random source from the clock and switches to Mode320x200x256.
// Without that mode "MCGA or VGA graphics required" is written at the cursor
// of the unchanged display and the program ends with exit status 1.
void startDisplay(DisplayServices& display);

// Switches to `mode`. When the display cannot show it, "VGA graphics
// required" is written at row 1, column 1 and nothing else changes.
bool switchMode(DisplayServices& display, DisplayMode mode);

// The settings every picture of the mode has: isMcga and colourCount.
void setModeFlags(PatternSettings& settings, DisplayMode mode);

}  // namespace ringcore
