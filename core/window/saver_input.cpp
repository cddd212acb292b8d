// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_input.h"

#include <SDL.h>

#include <cstdlib>

namespace ringcore {

// Judges one event at a time: keys, clicks and the wheel end the saver at once, while motions are
// measured against the first pointer position, the only state kept.
bool SaverInput::ends(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
        return true;
    case SDL_MOUSEMOTION: {
        Point at{event.motion.x, event.motion.y};
        if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID); window != nullptr) {
            int left = 0;
            int top = 0;
            SDL_GetWindowPosition(window, &left, &top);
            at = {at.x + left, at.y + top};
        }
        if (!rest_) {
            rest_ = at;
            return false;
        }
        // `rest_` stays put, so slow drift adds up: from x = 100, 104 is still rest and 105 ends
        // it.
        return std::abs(at.x - rest_->x) > stillPixels || std::abs(at.y - rest_->y) > stillPixels;
    }
    default:
        return false;
    }
}

}  // namespace ringcore
