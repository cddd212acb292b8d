// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_input.h"

#include <SDL.h>

#include <cstdlib>

namespace ringcore {

// Judges motion against the first position reported, which is never updated, so slow drift adds up
// too.
bool SaverInput::ends(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
        return true;
    case SDL_MOUSEMOTION:
        if (!rest_) {
            rest_ = Point{event.motion.x, event.motion.y};
            return false;
        }
        // From x = 100, 104 still counts as rest and 105 ends it; either axis alone is enough.
        return std::abs(event.motion.x - rest_->x) > stillPixels || std::abs(event.motion.y - rest_->y) > stillPixels;
    default:
        return false;
    }
}

}  // namespace ringcore
