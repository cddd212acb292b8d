// SPDX-License-Identifier: GPL-2.0-or-later
// What the window host asks of the X desktop that SDL does not tell.
#pragma once

struct SDL_Window;

namespace ringcore {

// Whether a window manager runs (one that follows the EWMH hints, and so
// puts windows into full screen on request); false off X11.
bool windowManagerRuns(SDL_Window* window);

}  // namespace ringcore
