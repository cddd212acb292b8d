// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "foreign_window.h"

namespace ringcore {
namespace {

// Xlib reports errors to one handler for the whole process; the default one
// prints a dump and ends the process. Once a foreign window has gone, every
// request on it fails, SDL's included: the errors about it say only that,
// and are noted here instead (others are passed over, as the window's end
// may bring errors about what SDL kept of it).
Window watched = 0;
bool windowRefused = false;

int noteError(Display* /*display*/, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched) {
        windowRefused = true;
    }
    return 0;
}

std::string hexId(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", id);
    return text;
}

}  // namespace

std::string ForeignWindow::unavailable() {
    return {};
}

std::string ForeignWindow::find(std::optional<std::uint32_t> id) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return "cannot connect to the X display";
    }
    XSetErrorHandler(noteError);
    const Window window = id ? Window{*id} : DefaultRootWindow(display);
    watched = window;
    windowRefused = false;
    XWindowAttributes attributes{};
    const Status known = XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    XCloseDisplay(display);
    if (known == 0 || windowRefused) {
        return "no X window " + hexId(id.value_or(0)) + " to draw into";
    }
    id_ = static_cast<std::uint32_t>(window);
    windowRefused = false;
    return {};
}

void ForeignWindow::watch(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // Added to what SDL's connection already hears of the window.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, id_, &attributes) != 0) {
        XSelectInput(info.info.x11.display, id_, attributes.your_event_mask | StructureNotifyMask | ExposureMask);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool ForeignWindow::seesEnd(const SDL_Event& event) const {
    const SDL_SysWMmsg* message = event.syswm.msg;
    return message != nullptr && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify &&
           message->msg.x11.event.xdestroywindow.window == id_;
}

bool ForeignWindow::refused() {
    return windowRefused;
}

}  // namespace ringcore
