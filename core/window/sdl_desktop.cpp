// SPDX-License-Identifier: GPL-2.0-or-later
// desktop.h through SDL alone: on Windows, and in a build without X11
// (RINGVIEW_X11=OFF: Wayland-only systems, the BSDs, macOS). These desktops
// manage their windows and tell their frames through SDL; a Wayland
// compositor's end reaches the host as SDL's quit event.
#include <SDL.h>

#include "desktop.h"

namespace ringcore {

bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}

FrameExtents frameExtents(SDL_Window* window) {
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
        return {};
    }
    return frame;
}

void whenDisplayLost(const std::function<void()>& /*lost*/) {}

}  // namespace ringcore
