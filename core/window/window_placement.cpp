// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_placement.h"

#include <SDL.h>

#include <algorithm>

#include "desktop.h"
#include "program_message.h"
#include "window_fit.h"

namespace ringcore {

// Opens one borderless window over the rectangle that encloses the displays, and sizes and centres
// the program's window in what its frame leaves of the first display's usable area. The two
// functions share no state; both work through SDL's video subsystem, which must be running.
SDL_Window* createCoveringWindow(const std::string& title, std::string& failure) {
    SDL_Rect all{};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0) {
            // SDL ignores an empty rectangle in a union, so the first display's bounds replace the
            // zeroed start. Two 1920x1080 displays side by side give 3840x1080.
            SDL_UnionRect(&all, &bounds, &all);
        }
    }
    if (SDL_RectEmpty(&all) == SDL_TRUE) {
        failure = std::string("cannot open a window: no display to cover: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), all.x, all.y, all.w, all.h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window == nullptr) {
        failure = std::string("cannot open a window: cannot create the window: ") + SDL_GetError();
    }
    return window;
}

// The usable area is what panels leave; the frame is asked for before the
// window is shown, so that a title bar does not push the picture's last
// rows off the screen.
void placeWindow(SDL_Window* window, bool managed, int scale, std::string_view programName) {
    // These values stand if SDL cannot tell the usable area.
    SDL_Rect usable{0, 0, 320, 240};
    SDL_GetDisplayUsableBounds(0, &usable);
    const FrameExtents frame = managed ? frameExtents(window) : FrameExtents{};
    const int width = usable.w - frame.left - frame.right;
    const int height = usable.h - frame.top - frame.bottom;
    const WindowScale fit = fitWindowScale(scale, width, height);
    if (fit.reduced) {
        tellUser(programName, "--scale=" + std::to_string(scale) + " does not fit the screen's " +
                                  std::to_string(width) + "x" + std::to_string(height) +
                                  ": using --scale=" + std::to_string(fit.scale));
    }
    SDL_SetWindowSize(window, 320 * fit.scale, 240 * fit.scale);
    // Half the spare room goes before the picture: 1010 usable rows at scale 4 leave 50, so 25
    // above. The max keeps a picture larger than the room from starting before its corner.
    SDL_SetWindowPosition(window, usable.x + frame.left + std::max(0, width - 320 * fit.scale) / 2,
                          usable.y + frame.top + std::max(0, height - 240 * fit.scale) / 2);
}

}  // namespace ringcore
