// SPDX-License-Identifier: GPL-2.0-or-later
// What the window host asks of the desktop that SDL does not tell: x11_desktop.cpp
// asks the X desktop, windows_desktop.cpp the Windows one.
#pragma once

#include <functional>

struct SDL_Window;

namespace ringcore {

// Whether a window manager runs (one that follows the EWMH hints, and so
// puts windows into full screen on request); false off X11.
bool windowManagerRuns(SDL_Window* window);

// The frame a window manager puts around a window: its title bar and borders.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame the window manager will give the window, not yet mapped, asked
// for with _NET_REQUEST_FRAME_EXTENTS; all zero when it does not answer
// within a moment, or off X11.
FrameExtents frameExtents(SDL_Window* window);

// Has `lost` run, in place of the rest of the program, once the connection
// to the X server breaks (the server ended); `lost` must not return. Empty:
// nothing runs then. Other desktops tell such an end through SDL's quit
// event, or have no server to lose.
void whenDisplayLost(const std::function<void()>& lost);

}  // namespace ringcore
