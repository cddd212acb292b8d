// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_events.h"

// Xlib's macros (None, Status, Bool ...) stay inside this file.
#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace ringcore {

void EventWait::attach(SDL_Window* window) {
    fd_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        fd_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

void EventWait::wait(int timeoutMs) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (fd_ < 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    // Moves what Xlib has already read off the connection (say, while the
    // frame was presented) into SDL's queue, so the poll below misses nothing.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) == SDL_TRUE ||
        SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) == SDL_TRUE) {
        return;
    }
    pollfd connection{fd_, POLLIN, 0};
    poll(&connection, 1, timeoutMs);
#else
    SDL_WaitEventTimeout(nullptr, timeoutMs);
#endif
}

}  // namespace ringcore
