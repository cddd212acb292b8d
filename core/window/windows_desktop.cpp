// SPDX-License-Identifier: GPL-2.0-or-later
// desktop.h on Windows, whose desktop always manages its windows and
// tells their frames through SDL.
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

}  // namespace ringcore

namespace ringcore {

void whenDisplayLost(std::function<void()> /*lost*/) {}

}  // namespace ringcore
