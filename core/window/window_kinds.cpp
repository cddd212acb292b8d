// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_kinds.h"

#include <SDL.h>

#include <algorithm>

#include "desktop.h"
#include "program_message.h"
#include "window_fit.h"
#include "window_icon.h"

namespace ringcore {
namespace {

std::string sdlFailure(const char* what) {
    return std::string("cannot open a window: ") + what + ": " + SDL_GetError();
}

// The largest window whose frame fits the screen's usable area (what panels
// leave), centred there: a title bar must not push the picture's last rows
// off the screen.
void placeWindow(SDL_Window* window, bool managed, const WindowOptions& options, const std::string& programName) {
    SDL_Rect usable{0, 0, 320, 240};
    SDL_GetDisplayUsableBounds(0, &usable);
    const FrameExtents frame = managed ? frameExtents(window) : FrameExtents{};
    const int width = usable.w - frame.left - frame.right;
    const int height = usable.h - frame.top - frame.bottom;
    const WindowSize fit = fitWindow(options.scale, options.scaling, width, height);
    if (fit.reduced) {
        tellUser(programName, "--scale=" + std::to_string(options.scale) + " does not fit the screen's " +
                                  std::to_string(width) + "x" + std::to_string(height) +
                                  ": using --scale=" + std::to_string(fit.scale));
    }
    SDL_SetWindowSize(window, fit.width, fit.height);
    // SDL places the picture area where it knows the frame already, and
    // otherwise the frame's corner, as an X11 window manager places a window
    // not yet shown.
    int top = 0;
    int left = 0;
    SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
    SDL_SetWindowPosition(window, usable.x + left + std::max(0, width - fit.width) / 2,
                          usable.y + top + std::max(0, height - fit.height) / 2);
}

}  // namespace

SDL_Window* adoptForeignWindow(ForeignWindow& foreign, std::optional<std::uint32_t> id, std::string& failure) {
    failure = foreign.find(id);
    if (!failure.empty()) {
        return nullptr;
    }
    // SDL takes the X window id in a pointer.
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
        static_cast<std::uintptr_t>(foreign.id())));
    if (window == nullptr) {
        failure = sdlFailure("cannot use the given window");
        return nullptr;
    }
    foreign.watch(window);
    return window;
}

std::vector<SDL_Window*> createCoveringWindows(const std::string& title, std::string& failure) {
    std::vector<SDL_Window*> windows;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || SDL_RectEmpty(&bounds) == SDL_TRUE) {
            continue;
        }
        SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                              SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
        if (window == nullptr) {
            failure = sdlFailure("cannot create the window");
            for (SDL_Window* made : windows) {
                SDL_DestroyWindow(made);
            }
            return {};
        }
        windows.push_back(window);
    }
    if (windows.empty()) {
        failure = sdlFailure("no display to cover");
        return {};
    }
    SDL_RaiseWindow(windows.front());
    return windows;
}

SDL_Window* createProgramWindow(const std::string& programName, const WindowOptions& options, bool& managed,
                                std::string& failure) {
    // Made hidden, so that its frame is known before it is placed.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(programName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, flags);
    if (window == nullptr) {
        failure = sdlFailure("cannot create the window");
        return nullptr;
    }
    managed = windowManagerRuns(window);
    setWindowIcon(window, programName);
    placeWindow(window, managed, options, programName);
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    return window;
}

}  // namespace ringcore
