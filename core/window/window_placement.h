// SPDX-License-Identifier: GPL-2.0-or-later
// Where the window host's own windows go: the screen saver's over every
// display, the program's at the largest whole scale whose frame fits the
// screen's usable area, centred there.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace ringcore {

// A window without a frame over every display, above the others: the
// screen saver's. Null, with the reason in `failure`, when none can be made.
SDL_Window* createCoveringWindow(const std::string& title, std::string& failure);

// Sizes and places the program's window, not yet shown, for `scale` (0: the
// largest that fits); `managed`: a window manager will frame it. A scale
// that does not fit is told to the user, and the largest that does is taken.
void placeWindow(SDL_Window* window, bool managed, int scale, std::string_view programName);

}  // namespace ringcore
