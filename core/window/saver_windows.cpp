// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_windows.h"

#include <SDL.h>

namespace ringcore {

// Walks SDL's displays, opens a borderless window at each usable one's desktop position, and
// returns either the whole set or none, writing `failure` only when there is none.
std::vector<SDL_Window*> openSaverWindows(const std::string& title, std::string& failure) {
    std::vector<SDL_Window*> windows;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || SDL_RectEmpty(&bounds) == SDL_TRUE) {
            continue;
        }
        SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                              SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
        if (window == nullptr) {
            failure = std::string("cannot open a window: cannot create the window: ") + SDL_GetError();
            // One failed window undoes the set: the caller gets no handles to the earlier ones, so
            // they are destroyed here.
            for (SDL_Window* made : windows) {
                SDL_DestroyWindow(made);
            }
            return {};
        }
        windows.push_back(window);
    }
    // A negative display count, SDL's error result, also ends here, as the loop then never runs.
    if (windows.empty()) {
        failure = std::string("cannot open a window: no display to cover: ") + SDL_GetError();
    }
    return windows;
}

}  // namespace ringcore
