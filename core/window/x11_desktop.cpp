// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "desktop.h"

namespace ringcore {
namespace {

std::function<void()> displayLost;

// Xlib calls this once a connection is broken, and ends the process when it returns.
int connectionBroken(Display* /*display*/) {
    if (displayLost) {
        std::exchange(displayLost, nullptr)();
    }
    return 0;
}

}  // namespace

// Asks the X server, over the connection SDL has opened, whether a window manager runs and how
// wide a frame it puts around a window. Both functions get the display from SDL and read a
// property: the first looks once at the root window, the second looks at the window itself until
// the manager answers or half a second has passed. Under another video system X is not asked at
// all.
bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was built with, so
    // it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return info.subsystem != SDL_SYSWM_UNKNOWN;  // other desktops manage their windows
    }
    Display* display = info.info.x11.display;
    // The manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The name is looked up without being created, so None means that no X client has used it yet,
    // and hence no manager has set the property.
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    // Xlib may allocate data even when the type or count does not match, so it is freed whatever
    // was found.
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

FrameExtents frameExtents(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    Display* display = info.info.x11.display;
    const Window own = info.info.x11.window;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = own;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // The request goes to the root window with these masks because that is where a window manager
    // listens.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    // Each look is a round trip to the X server, so the manager's answer is
    // seen as soon as it has been given.
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 500ms;
    do {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(display, own, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                              &after, &data) == Success &&
                           type == XA_CARDINAL && format == 32 && count == 4;
        FrameExtents frame;
        if (found) {
            // Xlib hands 32-bit items over as longs.
            const auto* values =
                reinterpret_cast<const long*>(data);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
            // The order is left, right, top, bottom: 1, 1, 24, 1 means a 24-pixel title bar. The
            // values are copied out before XFree releases them.
            frame = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                     static_cast<int>(values[3])};
        }
        if (data != nullptr) {
            XFree(data);
        }
        if (found) {
            return frame;
        }
        std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < giveUp);
    // No answer in time, as when no manager runs, gives the default extents.
    return {};
}

}  // namespace ringcore

namespace ringcore {

void whenDisplayLost(const std::function<void()>& lost) {
    displayLost = lost;
    XSetIOErrorHandler(connectionBroken);
}

}  // namespace ringcore
